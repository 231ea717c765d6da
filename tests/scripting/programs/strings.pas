program strings;
{$H+}
uses SysUtils;
var
  s, t: string;
  c: Char;
  i, n: Integer;
begin
  s := 'Hello World';
  WriteLn(IntToStr(Length(s)) + ' ' + s[1] + s[Length(s)]);
  s[1] := 'J';
  WriteLn(s);
  WriteLn(Copy(s, 7, 5) + '|' + Copy(s, 0, 3) + '|' + Copy(s, 20, 2) + '|' + Copy(s, 9, 100) + '|' + Copy(s, 3, -1) + '|');
  WriteLn(IntToStr(Pos('World', s)) + ' ' + IntToStr(Pos('x', s)) + ' ' + IntToStr(Pos('', s)));
  t := s; Delete(t, 1, 6); WriteLn(t);
  t := s; Delete(t, 5, 100); WriteLn(t);
  t := s; Delete(t, 0, 3); WriteLn(t);
  t := 'abc'; Insert('XY', t, 2); WriteLn(t);
  t := 'abc'; Insert('XY', t, 10); WriteLn(t);
  t := 'abc'; Insert('XY', t, 0); WriteLn(t);
  WriteLn(UpperCase('MiXeD 123') + ' ' + LowerCase('MiXeD 123'));
  WriteLn('[' + Trim('  pad  ') + '][' + TrimLeft('  pad  ') + '][' + TrimRight('  pad  ') + ']');
  WriteLn(StringReplace('a.b.c', '.', '::', []) + ' ' + StringReplace('a.b.c', '.', '::', [rfReplaceAll]));
  WriteLn(StringReplace('Foo foo FOO', 'foo', 'x', [rfReplaceAll, rfIgnoreCase]));
  c := 'A';
  WriteLn(IntToStr(Ord(c)) + ' ' + Chr(66) + ' ' + Chr(Ord(c) + 2));
  t := '';
  for c := 'a' to 'e' do t := t + c;
  WriteLn(t);
  n := 0;
  for i := 1 to Length(s) do
    if s[i] in ['a'..'z'] then Inc(n);
  WriteLn(IntToStr(n));
  if 'abc' < 'abd' then WriteLn('less');
  if 'abc' = 'ab' + 'c' then WriteLn('equal');
  if 'B' > 'A' then WriteLn('char greater');
  WriteLn(IntToStr(CompareText('abc', 'ABD')));
  if SameText('Abc', 'aBC') then WriteLn('same');
  WriteLn(QuotedStr('it''s') + ' ' + StringOfChar('*', 5));
  t := 'x';
  SetLength(t, 3);
  WriteLn(IntToStr(Length(t)));
  s := '';
  for i := 1 to 5 do s := s + IntToStr(i) + ',';
  WriteLn(s);
  WriteLn('tab'#9'end' + #65#66);
end.
