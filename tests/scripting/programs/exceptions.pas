program exceptions;
{$H+}
uses SysUtils;
var
  i, z: Integer;
  log: string;

procedure Fail(const msg: string);
begin
  raise Exception.Create(msg);
end;

function SafeDiv(a, b: Integer): Integer;
begin
  try
    Result := a div b;
  except
    Result := 0;
  end;
end;

procedure Nested;
begin
  try
    try
      Fail('inner');
    finally
      WriteLn('finally ran');
    end;
  except
    on E: Exception do
    begin
      WriteLn('caught ' + E.Message);
      raise;
    end;
  end;
end;

function WithFinally: Integer;
begin
  Result := 1;
  try
    Result := 2;
    Exit;
  finally
    WriteLn('finally on exit');
  end;
  Result := 3;
end;

begin
  z := 0;
  WriteLn(IntToStr(SafeDiv(10, 2)) + ' ' + IntToStr(SafeDiv(1, z)));
  try
    i := StrToInt('abc');
  except
    on E: EConvertError do WriteLn('convert: ' + E.Message);
  end;
  try
    i := 10 div z;
  except
    on E: EConvertError do WriteLn('wrong handler');
    on E: EDivByZero do WriteLn('div: ' + E.Message);
  end;
  try
    Nested;
  except
    on E: Exception do WriteLn('outer ' + E.Message + ' ' + E.ClassName);
  end;
  WriteLn(IntToStr(WithFinally));
  log := '';
  for i := 1 to 3 do
  begin
    try
      if i = 2 then Continue;
      log := log + IntToStr(i);
    finally
      log := log + 'f';
    end;
  end;
  WriteLn(log);
  try
    raise EConvertError.Create('custom');
  except
    on E: Exception do WriteLn(E.ClassName + ': ' + E.Message);
  end;
  try
    try
      Fail('x');
    except
      WriteLn('bare except');
    end;
  finally
    WriteLn('done');
  end;
  WriteLn(IntToStr(StrToIntDef('12x', -1)) + ' ' + IntToStr(StrToIntDef(' 34', -1)));
end.
