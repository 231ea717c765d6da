program basics;
{$H+}
uses SysUtils;
const
  N = 10;
  Greeting = 'Hello';
var
  i, total: Integer;
  s: string;
  f: Double;
  b: Boolean;

function Square(x: Integer): Integer;
begin
  Result := x * x;
end;

function Fact(n: Integer): Int64;
begin
  if n <= 1 then Fact := 1 else Fact := n * Fact(n - 1);
end;

procedure Swap(var a, b: Integer);
var t: Integer;
begin
  t := a; a := b; b := t;
end;

var x, y: Integer;
begin
  total := 0;
  for i := 1 to N do total := total + Square(i);
  WriteLn(IntToStr(total));
  WriteLn(IntToStr(Fact(20)));
  x := 3; y := 4; Swap(x, y);
  WriteLn(IntToStr(x) + ' ' + IntToStr(y));
  s := Greeting + ', world';
  WriteLn(s + ' ' + IntToStr(Length(s)));
  f := 7 / 2;
  WriteLn(FloatToStr(f));
  b := (x > y) and not (x = 0);
  if b then WriteLn('yes') else WriteLn('no');
  WriteLn(IntToStr(-7 div 2) + ' ' + IntToStr(-7 mod 2) + ' ' + IntToStr(2 + 3 * 4 - 1));
  x := 3; y := 4;
  WriteLn(IntToStr(x * -y + 1) + ' ' + IntToStr(-x * y) + ' ' + IntToStr(-(x + y) * 2) + ' ' + IntToStr(x - -y));
  WriteLn(FloatToStr(-f * 2 + 1) + ' ' + IntToStr(x div 2 * 2) + ' ' + IntToStr(x mod 2 + y shl 1));
  b := not (x > y) or (x = 3) and False;
  if b then WriteLn('precedence true') else WriteLn('precedence false');
  if (x < y) = True then WriteLn('bool compare');
end.
