program LanguageForms(input, output);
{$H+}
uses SysUtils, Classes, StrUtils;
const
  Width = Trunc(Ln(99) / Ln(10)) + 1;
  Half = Round(2.5) + Trunc(Sqrt(10));
type
  TDigits = set of 0..9;
var
  a: array of Integer;
  fixed: array[1..3] of string;
  digits: TDigits;
  ch: Char;
  n, code, total: Integer;
  d: Double;
  s, line: string;
  L: TStringList;
  o: TObject;

function Counter: Integer;
const
  Calls: Integer = 0;
begin
  Calls := Calls + 1;
  Result := Calls;
end;

function Start: Integer;
var
  base: Integer = 40;
begin
  base := base + 2;
  Result := base;
end;

function FirstOver(limit: Integer): Integer;
var
  x: Integer;
begin
  Result := -1;
  for x in a do
    if x > limit then
    begin
      Result := x;
      Exit;
    end;
end;

begin
  SetLength(a, 4);
  a[0] := 3; a[1] := 8; a[2] := 1; a[3] := 9;
  total := 0;
  for n in a do total := total + n;
  WriteLn(IntToStr(total));
  fixed[1] := 'x'; fixed[2] := 'y'; fixed[3] := 'z';
  s := '';
  for line in fixed do s := s + line;
  WriteLn(s);
  s := '';
  for ch in 'Pascal' do s := ch + s;
  WriteLn(s);
  digits := [7, 2, 5];
  s := '';
  for n in digits do s := s + IntToStr(n);
  WriteLn(s);
  for n in a do
  begin
    if n = 1 then Break;
    if n = 8 then Continue;
    WriteLn('seen ' + IntToStr(n));
  end;
  WriteLn(IntToStr(FirstOver(5)) + ' ' + IntToStr(FirstOver(50)));
  L := TStringList.Create;
  L.Add('one');
  L.Add('two');
  s := '';
  for line in L do s := s + line + ';';
  WriteLn(s);
  WriteLn(IntToStr(Counter) + IntToStr(Counter) + IntToStr(Counter));
  WriteLn(IntToStr(Start) + ' ' + IntToStr(Start));
  o := L;
  WriteLn(BoolToStr(o is TStringList, True) + ' ' + BoolToStr(o is TStrings, True) + ' ' +
    BoolToStr(o is Exception, True));
  WriteLn(IntToStr((o as TStringList).Count));
  try
    WriteLn((o as Exception).Message);
  except
    on E: EInvalidCast do WriteLn(E.ClassName + ': ' + E.Message);
  end;
  o := nil;
  WriteLn(BoolToStr(o is TObject, True));
  L.Free;
  Val('123', n, code);
  WriteLn(IntToStr(n) + ' ' + IntToStr(code));
  Val('12x4', n, code);
  WriteLn(IntToStr(n) + ' ' + IntToStr(code));
  Val('2.5', d, code);
  WriteLn(FloatToStr(d) + ' ' + IntToStr(code));
  Str(-42, s);
  WriteLn(s);
  WriteLn(IntToStr(Width) + ' ' + IntToStr(Half));
  WriteLn(IntToStr(PosEx('b', 'abcb')) + ' ' + IntToStr(PosEx('b', 'abcb', 3)));
end.
