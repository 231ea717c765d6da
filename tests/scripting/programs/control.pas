program control;
{$H+}
uses SysUtils;
type
  TColor = (Red, Green, Blue);
var
  i, j, k, sum: Integer;
  col: TColor;
  s: string;

function Classify(n: Integer): string;
begin
  case n of
    0: Result := 'zero';
    1, 2, 3: Result := 'small';
    4..9: Result := 'medium';
  else
    Result := 'large';
  end;
end;

function FirstOver(limit: Integer): Integer;
var n: Integer;
begin
  Result := -1;
  for n := 1 to 100 do
    if n * n > limit then
    begin
      Result := n;
      Exit;
    end;
end;

begin
  sum := 0;
  for i := 10 downto 1 do
  begin
    if i mod 2 = 0 then Continue;
    if i = 3 then Break;
    sum := sum + i;
  end;
  WriteLn(IntToStr(sum));
  i := 0;
  while i < 100 do
  begin
    i := i + 7;
    if i > 50 then Break;
  end;
  WriteLn(IntToStr(i));
  j := 0;
  repeat
    Inc(j, 3);
  until j >= 10;
  WriteLn(IntToStr(j));
  k := 0;
  for i := 1 to 5 do
    for j := 1 to 5 do
    begin
      if j > i then Break;
      Inc(k);
    end;
  WriteLn(IntToStr(k));
  WriteLn(Classify(0) + ' ' + Classify(2) + ' ' + Classify(7) + ' ' + Classify(50));
  WriteLn(IntToStr(FirstOver(50)));
  for col := Red to Blue do WriteLn(IntToStr(Ord(col)));
  col := Green;
  case col of
    Red: s := 'red';
    Green: s := 'green';
  else s := 'other';
  end;
  WriteLn(s);
  if Succ(Red) = Green then WriteLn('succ ok');
  if Pred(Blue) = Green then WriteLn('pred ok');
  i := 5;
  Dec(i); Dec(i, 2);
  WriteLn(IntToStr(i));
  for i := 3 to 1 do WriteLn('never');
  WriteLn(IntToStr(High(Integer)) + ' ' + IntToStr(Low(Integer)) + ' ' + IntToStr(High(Byte)) + ' ' + IntToStr(Ord(High(TColor))));
  i := 0;
  while True do
  begin
    Inc(i);
    if i >= 4 then Break;
  end;
  WriteLn(IntToStr(i));
end.
