program conversions;
{$H+}
uses SysUtils;
var
  i: Integer;
  c: Cardinal;
  b: Byte;
  w: Word;
  x: Int64;
  d: Double;
  dt: TDateTime;

procedure Try1(const s: string);
begin
  try
    WriteLn(IntToStr(StrToInt(s)));
  except
    on E: Exception do WriteLn(E.ClassName + ': ' + E.Message);
  end;
end;

begin
  Try1('42'); Try1(' 12'); Try1('-7'); Try1('$1F'); Try1('12 '); Try1(''); Try1('9999999999');
  WriteLn(IntToHex(255, 4) + ' ' + IntToHex(-1, 2) + ' ' + IntToHex(4096, 1));
  WriteLn(FloatToStr(3.14) + ' ' + FloatToStr(1/3) + ' ' + FloatToStr(1e20) + ' ' + FloatToStr(1.5e-7) + ' ' + FloatToStr(100) + ' ' + FloatToStr(-0.5));
  WriteLn(FloatToStr(0.1 + 0.2) + ' ' + FloatToStr(1e15) + ' ' + FloatToStr(1e14) + ' ' + FloatToStr(123456789.125));
  WriteLn(FloatToStr(StrToFloat('2.5') * 2) + ' ' + FloatToStr(StrToFloat('1e3')));
  try
    d := StrToFloat('1.5x');
  except
    on E: EConvertError do WriteLn(E.Message);
  end;
  WriteLn(IntToStr(Round(2.5)) + ' ' + IntToStr(Round(3.5)) + ' ' + IntToStr(Round(-2.5)) + ' ' + IntToStr(Round(2.6)) + ' ' + IntToStr(Trunc(-2.7)) + ' ' + IntToStr(Trunc(2.7)));
  WriteLn(IntToStr(Abs(-5)) + ' ' + FloatToStr(Abs(-2.5)) + ' ' + IntToStr(Sqr(7)));
  WriteLn(Format('%d|%5d|%-5d|%s|%x|%.2f|%8.3f|%u|%%|%3s|%-3s|%.1s', [42, 42, 42, 'ab', 255, 3.14159, 2.5, 7, 'a', 'b', 'xyz']));
  WriteLn(Format('%e|%g|%n|%.3d', [1234.5, 0.5, 1234567.891, 5]));
  WriteLn(Format('%1:s %0:s %s', ['a', 'b']));
  WriteLn(Format('%*d|%-*d|', [4, 7, 3, 8]));
  WriteLn(Format('%s has %d items costing %.2f', ['cart', 3, 9.5]));
  try
    WriteLn(Format('%d', ['text']));
  except
    on E: Exception do WriteLn(E.ClassName);
  end;
  i := MaxInt;
  WriteLn(IntToStr(i + 1));
  i := i + 1;
  WriteLn(IntToStr(i));
  c := 0;
  c := c - 1;
  WriteLn(IntToStr(c));
  b := 255;
  b := b + 1;
  WriteLn(IntToStr(b));
  w := 70000;
  WriteLn(IntToStr(w));
  x := 5000000000;
  WriteLn(IntToStr(x * 3) + ' ' + IntToStr(x div 7) + ' ' + IntToStr(x mod 7));
  WriteLn(IntToStr(1 shl 10) + ' ' + IntToStr(1024 shr 3) + ' ' + IntToStr(12 and 10) + ' ' + IntToStr(12 or 3) + ' ' + IntToStr(12 xor 10) + ' ' + IntToStr(not 0));
  dt := EncodeDate(2024, 3, 5) + EncodeTime(13, 4, 5, 7);
  WriteLn(FormatDateTime('yyyy-mm-dd hh:nn:ss.zzz', dt));
  WriteLn(FormatDateTime('d/m/yy h:n:s dddd mmmm ddd mmm', dt));
  WriteLn(FormatDateTime('hh:nn am/pm "at" yyyy', dt));
  WriteLn(DateToStr(dt) + ' ' + TimeToStr(dt));
  WriteLn(FloatToStr(EncodeDate(2000, 1, 1)));
  d := 2.675;
  WriteLn(Format('%.2f %.0f %.1f', [d, 0.5, 0.25]));
end.
