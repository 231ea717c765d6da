program procedural;
{$H+}
uses SysUtils, Classes;
type
  TIntProc = procedure(x: Integer);
  TBinary = function(a, b: Integer): Integer;
  TTextFn = function(const s: string): string;
  TBump = procedure(var n: Integer);
  TSenderProc = procedure(Sender: TObject);
  TEntry = record
    Name: string;
    Op: TBinary;
  end;
var
  P: TIntProc;
  Op: TBinary;
  T: TTextFn;
  B: TBump;
  N: TSenderProc;
  G: function: Integer;
  Q: procedure;
  Entries: array[0..2] of TEntry;
  Table: array of TBinary;
  i, count: Integer;

procedure Show(x: Integer); begin WriteLn('show ' + IntToStr(x)); end;
procedure Twice(x: Integer); begin WriteLn('twice ' + IntToStr(2 * x)); end;
function Add(a, b: Integer): Integer; begin Result := a + b; end;
function Sub(a, b: Integer): Integer; begin Result := a - b; end;
function Mul(a, b: Integer): Integer; begin Result := a * b; end;
function Shout(const s: string): string; begin Result := UpperCase(s) + '!'; end;
procedure AddTen(var n: Integer); begin n := n + 10; end;
procedure Clicked(Sender: TObject); begin WriteLn('clicked, sender nil: ' + BoolToStr(Sender = nil, True)); end;
function Seven: Integer; begin Result := 7; end;
procedure Bump; begin Inc(count); end;

function Fold(f: TBinary; const xs: array of Integer): Integer;
var k: Integer;
begin
  Result := xs[0];
  for k := 1 to High(xs) do Result := f(Result, xs[k]);
end;

procedure Each(f: TIntProc; n: Integer);
var k: Integer;
begin
  for k := 1 to n do f(k);
end;

function Pick(first: Boolean): TBinary;
begin
  if first then Result := @Add else Result := @Mul;
end;

begin
  P := nil;
  WriteLn(BoolToStr(Assigned(P), True));
  P := @Show;
  WriteLn(BoolToStr(Assigned(P), True));
  P(3);
  P := Twice;
  P(4);
  Each(@Show, 2);
  Op := @Add;
  WriteLn(IntToStr(Op(2, 3)));
  WriteLn(IntToStr(Fold(@Mul, [1, 2, 3, 4])));
  WriteLn(IntToStr(Fold(Sub, [100, 1, 2])));
  WriteLn(IntToStr(Pick(True)(5, 6)) + ' ' + IntToStr(Pick(False)(5, 6)));
  T := @Shout;
  WriteLn(T('hey'));
  B := @AddTen;
  i := 5;
  B(i);
  B(i);
  WriteLn(IntToStr(i));
  N := @Clicked;
  N(nil);
  G := @Seven;
  WriteLn(IntToStr(G() * 2));
  count := 0;
  Q := @Bump;
  Q;
  Q();
  WriteLn(IntToStr(count));
  Entries[0].Name := 'add'; Entries[0].Op := @Add;
  Entries[1].Name := 'sub'; Entries[1].Op := @Sub;
  Entries[2].Name := 'mul'; Entries[2].Op := @Mul;
  for i := 0 to 2 do WriteLn(Entries[i].Name + ' ' + IntToStr(Entries[i].Op(12, 3)));
  SetLength(Table, 2);
  Table[0] := @Sub;
  Table[1] := Table[0];
  WriteLn(IntToStr(Table[1](9, 4)));
  WriteLn(BoolToStr(@Op = @Add, True) + ' ' + BoolToStr(@Op = @Sub, True));
  Op := nil;
  WriteLn(BoolToStr(@Op = nil, True) + ' ' + BoolToStr(Assigned(Op), True));
  try
    P := nil;
    P(1);
  except
    on E: Exception do WriteLn('nil call raised ' + E.ClassName);
  end;
end.
