program structured;
{$H+}
uses SysUtils;
type
  TPoint = record
    X, Y: Integer;
    Name: string;
  end;
  TDigits = set of 0..9;
  TGrid = array[1..3, 1..3] of Integer;
  TIntArray = array of Integer;
var
  p, q: TPoint;
  a: array[0..4] of Integer;
  g: TGrid;
  d: TIntArray;
  e: TIntArray;
  digits: TDigits;
  i, j, total: Integer;
  pts: array[1..2] of TPoint;

procedure Move(var pt: TPoint; dx, dy: Integer);
begin
  pt.X := pt.X + dx;
  pt.Y := pt.Y + dy;
end;

function Sum(const arr: TIntArray): Integer;
var k: Integer;
begin
  Result := 0;
  for k := 0 to High(arr) do Result := Result + arr[k];
end;

procedure Bump(pt: TPoint);
begin
  pt.X := 999;
end;

begin
  p.X := 1; p.Y := 2; p.Name := 'p';
  q := p;
  q.X := 10;
  Move(p, 5, 5);
  WriteLn(IntToStr(p.X) + ',' + IntToStr(p.Y) + ' ' + IntToStr(q.X) + ',' + IntToStr(q.Y) + ' ' + q.Name);
  Bump(p);
  WriteLn(IntToStr(p.X));
  with p do
  begin
    X := 0;
    Name := Name + '!';
  end;
  WriteLn(IntToStr(p.X) + ' ' + p.Name);
  for i := 0 to 4 do a[i] := i * i;
  WriteLn(IntToStr(a[4]) + ' ' + IntToStr(Low(a)) + ' ' + IntToStr(High(a)) + ' ' + IntToStr(Length(a)));
  for i := 1 to 3 do
    for j := 1 to 3 do
      g[i, j] := i * 10 + j;
  WriteLn(IntToStr(g[2, 3]) + ' ' + IntToStr(g[3][1]));
  SetLength(d, 4);
  for i := 0 to 3 do d[i] := i + 1;
  WriteLn(IntToStr(Length(d)) + ' ' + IntToStr(Sum(d)));
  e := d;
  e[0] := 100;
  WriteLn(IntToStr(d[0]));
  SetLength(d, 6);
  WriteLn(IntToStr(d[3]) + ' ' + IntToStr(d[5]) + ' ' + IntToStr(High(d)));
  digits := [1, 3, 5..7];
  total := 0;
  for i := 0 to 9 do
    if i in digits then total := total + i;
  WriteLn(IntToStr(total));
  digits := digits + [9] - [1];
  if (9 in digits) and not (1 in digits) then WriteLn('set ops');
  if [3, 5] <= digits then WriteLn('subset');
  pts[1].X := 7;
  pts[2] := pts[1];
  pts[2].X := 8;
  WriteLn(IntToStr(pts[1].X) + ' ' + IntToStr(pts[2].X));
  with pts[2] do Y := 42;
  WriteLn(IntToStr(pts[2].Y));
end.
