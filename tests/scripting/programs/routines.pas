program routines;
{$H+}
uses SysUtils;
type
  TCounter = record
    Hits: Integer;
  end;
const
  Primes: array[0..4] of Integer = (2, 3, 5, 7, 11);
  Title: string = 'list';
var
  counter: TCounter;
  total: Integer;
  msg: string;

function IsEven(n: Integer): Boolean; forward;

function IsOdd(n: Integer): Boolean;
begin
  if n = 0 then Result := False else Result := IsEven(n - 1);
end;

function IsEven(n: Integer): Boolean;
begin
  if n = 0 then Result := True else Result := IsOdd(n - 1);
end;

function Fib(n: Integer): Integer;
begin
  if n < 2 then
    Fib := n
  else
    Fib := Fib(n - 1) + Fib(n - 2);
end;

procedure Hit(var c: TCounter; times: Integer);
begin
  while times > 0 do
  begin
    Inc(c.Hits);
    Dec(times);
  end;
end;

procedure Append(var s: string; const part: string);
begin
  s := s + part;
end;

function Describe(n: Integer; const unitName: string): string;
var plural: string;
begin
  if n = 1 then plural := '' else plural := 's';
  Result := IntToStr(n) + ' ' + unitName + plural;
end;

function Max3(a, b, c: Integer): Integer;
begin
  Result := a;
  if b > Result then Result := b;
  if c > Result then Result := c;
end;

procedure Outer(depth: Integer; var acc: Integer);
begin
  if depth = 0 then Exit;
  acc := acc + depth;
  Outer(depth - 1, acc);
end;

var i: Integer;
begin
  if IsEven(10) and IsOdd(7) and not IsEven(3) then WriteLn('mutual recursion');
  WriteLn(IntToStr(Fib(20)));
  Hit(counter, 5);
  Hit(counter, 2);
  WriteLn(IntToStr(counter.Hits));
  msg := 'a';
  Append(msg, 'b');
  Append(msg, msg);
  WriteLn(msg);
  WriteLn(Describe(1, 'apple') + ', ' + Describe(3, 'pear'));
  WriteLn(IntToStr(Max3(3, 9, 4)) + ' ' + IntToStr(Max3(-1, -5, -3)));
  total := 0;
  Outer(100, total);
  WriteLn(IntToStr(total));
  total := 0;
  for i := Low(Primes) to High(Primes) do total := total + Primes[i];
  WriteLn(Title + ' ' + IntToStr(total));
end.
