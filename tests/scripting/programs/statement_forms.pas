program StatementForms;
{$H+}
uses SysUtils, Classes;
{ Every statement form, each also with the empty statement where a statement may stand. }
type
  TPoint2 = record
    X, Y: Integer;
  end;
var
  r1: TPoint2;
  i, n: Integer;
  s: string;
  L: TStringList;

procedure Nothing;
begin
end;

procedure OnlySemicolons;
begin
  ;;
end;

function Twice(v: Integer): Integer;
begin
  Result := v * 2;
  if v > 100 then Exit;
  ;
end;

begin
  n := 0;
  r1.X := 1;
  r1.Y := 2;
  with r1 do;
  with r1 do ;
  with r1 do begin end;
  with r1 do X := X + 10;
  WriteLn(IntToStr(r1.X) + ' ' + IntToStr(r1.Y));
  if n = 0 then;
  if n = 0 then else;
  if n <> 0 then else n := 3;
  if n = 3 then begin end else begin end;
  WriteLn(IntToStr(n));
  for i := 1 to 3 do;
  for i := 3 downto 1 do ;
  for i := 1 to 4 do begin end;
  for i := 1 to 4 do n := n + i;
  WriteLn(IntToStr(n));
  while n > 100 do;
  while n < 20 do n := n + 1;
  repeat until True;
  repeat ; until n > 0;
  repeat n := n - 1; until n < 15;
  WriteLn(IntToStr(n));
  case n of
    1: ;
    14: ;
  else
  end;
  case n of
    14: WriteLn('fourteen');
    2, 3: ;
  else ;
  end;
  s := 'b';
  case s[1] of
    'a': ;
    'b': WriteLn('bee');
  end;
  try
  except
  end;
  try
    ;
  except
    on E: Exception do ;
  end;
  try
    raise Exception.Create('caught');
  except
    on E: EConvertError do ;
    on E: Exception do WriteLn(E.Message);
  end;
  try
  finally
  end;
  try
    n := Twice(n);
  finally
    ;
  end;
  WriteLn(IntToStr(n));
  L := TStringList.Create;
  try
    with L do;
    with L do Add('one');
    WriteLn(L[0]);
  finally
    L.Free;
  end;
  Nothing;
  OnlySemicolons;
  begin end;
  begin ; end;
  i := 0;
  while True do
  begin
    Inc(i);
    if i > 2 then Break else Continue;
  end;
  WriteLn(IntToStr(i));
  ;
end.
