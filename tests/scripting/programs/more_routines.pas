program more_routines;
{$H+}
uses SysUtils, StrUtils, Math;
var
  ok: Boolean;
begin
  ok := True;
  WriteLn(BoolToStr(ok) + ' ' + BoolToStr(not ok) + ' ' + BoolToStr(ok, True) + ' ' + BoolToStr(False, True));
  WriteLn(IntToStr(PosEx('a', 'banana', 3)) + ' ' + IntToStr(PosEx('a', 'banana', 7)) + ' ' + IntToStr(PosEx('x', 'banana', 1)));
  WriteLn(UpCase('q') + UpCase('Q') + UpCase('1'));
  WriteLn(IntToStr(Floor(-2.5)) + ' ' + IntToStr(Ceil(-2.5)) + ' ' + IntToStr(Floor(2.5)) + ' ' + IntToStr(Ceil(2.1)));
  WriteLn(IntToStr(AnsiCompareText('abc', 'ABD')) + ' ' + IntToStr(AnsiPos('n', 'banana')));
  if AnsiSameText('x', 'X') then WriteLn('same text');
  WriteLn(IntToStr(Min(3, 7)) + ' ' + IntToStr(Max(3, 7)) + ' ' + FloatToStr(Max(2.5, 1)) + ' ' + FloatToStr(Sqrt(16)) + ' ' + FloatToStr(Frac(2.75)) + ' ' + FloatToStr(Int(-2.75)));
  if Odd(7) and not Odd(4) then WriteLn('odd');
  WriteLn(FloatToStr(StrToFloatDef('x', 1.5)) + ' ' + IntToStr(StrToInt64('9000000000')));
  WriteLn(DateTimeToStr(EncodeDate(2021, 7, 4) + EncodeTime(9, 30, 0, 0)) + ' ' + DateTimeToStr(EncodeDate(2021, 7, 4)));
end.
