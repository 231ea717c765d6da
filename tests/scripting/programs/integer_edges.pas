program IntegerEdges;
{$H+}
uses SysUtils;
type
  TName = record
    Short: string[4];
    Count: Integer;
  end;
var
  i: Integer;
  k: Int64;
  b: Boolean;
  q, q2: UInt64;
  w: QWord;
  s: string[5];
  n: TName;
  lb: LongBool;
  bb: ByteBool;
begin
  WriteLn(IntToStr($FFFF shl 32));
  WriteLn(IntToStr(1 shl 40));
  WriteLn(IntToStr(1 shl 31));
  WriteLn(IntToStr(-1 shr 1));
  WriteLn(IntToStr(256 shr 4));
  i := 1;
  WriteLn(IntToStr(i shl 33));
  i := -1;
  WriteLn(IntToStr(i shr 1));
  k := 1;
  WriteLn(IntToStr(k shl 40));
  b := Boolean(256);
  WriteLn(BoolToStr(b, True));
  WriteLn(IntToStr(Ord(Boolean(256))));
  WriteLn(IntToStr(Ord(Boolean(2))));
  i := 512;
  WriteLn(BoolToStr(Boolean(i), True));
  i := 513;
  WriteLn(BoolToStr(Boolean(i), True));
  lb := LongBool(256);
  WriteLn(BoolToStr(lb, True));
  i := 256;
  bb := ByteBool(i);
  WriteLn(BoolToStr(bb, True));
  WriteLn(IntToStr(SizeOf(Boolean)) + ' ' + IntToStr(SizeOf(WordBool)));
  q := High(UInt64);
  WriteLn(IntToStr(q));
  q := 18446744073709551615;
  WriteLn(UIntToStr(q));
  q := 10000000000000000000;
  WriteLn(IntToStr(q));
  WriteLn(IntToStr(q div 3));
  WriteLn(IntToStr(q mod 7));
  WriteLn(BoolToStr(q > 5, True));
  q2 := 5;
  WriteLn(BoolToStr(q2 < q, True));
  WriteLn(Format('%u|%d', [q, q]));
  w := q shr 1;
  WriteLn(IntToStr(w));
  WriteLn(FloatToStr(q / 2));
  s := 'abcdefgh';
  WriteLn(s + ' ' + IntToStr(Length(s)));
  s := s + 'xyz';
  WriteLn(s);
  n.Short := 'longer';
  WriteLn(n.Short);
end.
