program nested;
{$H+}
uses SysUtils;
var
  log: string;

function SumTo(n: Integer): Integer;
var
  total: Integer;

  procedure AddUp(k: Integer);
  begin
    if k = 0 then Exit;
    total := total + k;
    AddUp(k - 1);
  end;

begin
  total := 0;
  AddUp(n);
  Result := total;
end;

procedure Levels(const prefix: string; var calls: Integer);
var
  depth: Integer;
  text: string;

  procedure Middle(m: Integer);
  var
    inMiddle: Integer;

    procedure Inner;
    begin
      Inc(calls);
      Inc(depth);
      text := text + prefix + IntToStr(m * 10 + inMiddle) + ' ';
      inMiddle := inMiddle + 1;
    end;

    procedure Twice;
    begin
      Inner;
      Inner;
    end;

  begin
    inMiddle := 1;
    Twice;
    if m > 1 then Middle(m - 1);
    Inner;
  end;

  function Report: string;
  begin
    Result := text + '(' + IntToStr(depth) + ')';
  end;

begin
  depth := 0;
  text := '';
  Middle(2);
  WriteLn(Report);
end;

function Fib(n: Integer): Integer;
var
  memo: array[0..40] of Integer;
  k: Integer;

  function F(i: Integer): Integer;
  begin
    if memo[i] < 0 then
    begin
      if i < 2 then memo[i] := i else memo[i] := F(i - 1) + F(i - 2);
    end;
    Result := memo[i];
  end;

begin
  for k := 0 to 40 do memo[k] := -1;
  Result := F(n);
end;

function Outer(x: Integer): Integer;
  procedure SetIt(v: Integer);
  begin
    Outer := v * 2;
  end;
  procedure ViaResult;
  begin
    Result := Result + 1;
  end;
begin
  SetIt(x);
  ViaResult;
end;

procedure WithForward;
var hits: Integer;
  procedure B(n: Integer); forward;
  procedure A(n: Integer);
  begin
    Inc(hits);
    if n > 0 then B(n - 1);
  end;
  procedure B(n: Integer);
  begin
    Inc(hits, 10);
    if n > 0 then A(n - 1);
  end;
begin
  hits := 0;
  A(3);
  WriteLn('hits ' + IntToStr(hits));
end;

procedure Shadow;
var n: Integer;
  procedure Local;
  var n: Integer;
  begin
    n := 5;
    log := log + IntToStr(n);
  end;
begin
  n := 1;
  Local;
  log := log + IntToStr(n);
end;

var
  calls: Integer;
begin
  WriteLn(IntToStr(SumTo(100)));
  calls := 0;
  Levels('L', calls);
  WriteLn('calls ' + IntToStr(calls));
  WriteLn(IntToStr(Fib(40)));
  WriteLn(IntToStr(Outer(20)));
  WithForward;
  log := '';
  Shadow;
  WriteLn(log);
end.
