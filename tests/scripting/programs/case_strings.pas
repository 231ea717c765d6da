program case_strings;
{$mode objfpc}{$H+}
uses SysUtils;

function Lookup(const key: string): Integer;
begin
  case key of
    'one': Result := 1;
    'two', 'deux': Result := 2;
  else
    Result := -1;
  end;
end;

begin
  WriteLn(IntToStr(Lookup('one')) + ' ' + IntToStr(Lookup('deux')) + ' ' + IntToStr(Lookup('One')) + ' ' + IntToStr(Lookup('')));
end.
