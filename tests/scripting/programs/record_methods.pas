program record_methods;
{$H+}
{$modeswitch advancedrecords}
uses SysUtils;

type
  TVec = record
    X, Y: Double;
    procedure Init(AX, AY: Double);
    function Len: Double;
    function Add(const B: TVec): TVec;
    procedure Scale(F: Double);
    function ToText: string;
  end;

  TCounter = record
  private
    FCount: Integer;
  public
    Name: string;
    procedure Reset;
    procedure Bump(By: Integer);
    function Count: Integer;
  end;

procedure TVec.Init(AX, AY: Double);
begin
  X := AX;
  Y := AY;
end;

function TVec.Len: Double;
begin
  Result := Sqrt(X * X + Y * Y);
end;

function TVec.Add(const B: TVec): TVec;
begin
  Result.X := X + B.X;
  Result.Y := Self.Y + B.Y;
end;

procedure TVec.Scale(F: Double);
begin
  X := X * F;
  Y := Y * F;
end;

function TVec.ToText: string;
begin
  Result := Format('(%.2f, %.2f)', [X, Y]);
end;

procedure TCounter.Reset;
begin
  FCount := 0;
end;

procedure TCounter.Bump(By: Integer);
begin
  Inc(FCount, By);
end;

function TCounter.Count: Integer;
begin
  Result := FCount;
end;

function Mid(const A, B: TVec): TVec;
var
  s: TVec;
begin
  s := A.Add(B);
  s.Scale(0.5);
  Result := s;
end;

procedure Grow(var V: TVec);
begin
  V.Scale(2);
end;

var
  a, b, c: TVec;
  vs: array[1..3] of TVec;
  k: TCounter;
  i: Integer;
begin
  a.Init(3, 4);
  b.Init(1, -1);
  WriteLn(a.ToText + ' len ' + Format('%.3f', [a.Len]));
  c := a.Add(b);
  WriteLn(c.ToText);
  Grow(c);
  WriteLn(c.ToText);
  WriteLn(Mid(a, b).ToText);
  for i := 1 to 3 do
  begin
    vs[i].Init(i, i * i);
    vs[i].Scale(10);
  end;
  for i := 1 to 3 do
    WriteLn(vs[i].ToText);
  with a do
  begin
    Scale(3);
    WriteLn(ToText + ' ' + FloatToStr(X));
  end;
  k.Reset;
  k.Name := 'clicks';
  for i := 1 to 4 do k.Bump(i);
  k.Bump(1);
  WriteLn(k.Name + ' ' + IntToStr(k.Count));
end.
