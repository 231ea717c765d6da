program open_arrays;
{$H+}
// Low, High, Length and for .. in over open arrays and arrays of const (TVarRec items).
uses SysUtils, Classes;

function Describe(const Args: array of const): string;
var
  k: Integer;
begin
  Result := IntToStr(Low(Args)) + '..' + IntToStr(High(Args)) + ' (' + IntToStr(Length(Args)) + '):';
  for k := Low(Args) to High(Args) do
    case Args[k].VType of
      vtInteger: Result := Result + ' int ' + IntToStr(Args[k].VInteger);
      vtBoolean: Result := Result + ' bool ' + BoolToStr(Args[k].VBoolean, True);
      vtChar: Result := Result + ' char ' + Args[k].VChar;
      vtExtended: Result := Result + ' float ' + FloatToStr(Args[k].VExtended^);
      vtAnsiString: Result := Result + ' str ' + AnsiString(Args[k].VAnsiString);
      vtInt64: Result := Result + ' int64 ' + IntToStr(Args[k].VInt64^);
      vtObject: Result := Result + ' obj ' + Args[k].VObject.ClassName;
      vtPointer: Result := Result + ' nil';
    else
      Result := Result + ' other ' + IntToStr(Args[k].VType);
    end;
end;

function Sum(const Args: array of const): Double;
var
  V: TVarRec;
begin
  Result := 0;
  for V in Args do
    case V.VType of
      vtInteger: Result := Result + V.VInteger;
      vtExtended: Result := Result + V.VExtended^;
    end;
end;

function Total(const A: array of Integer): Integer;
var
  x: Integer;
begin
  Result := 0;
  for x in A do Inc(Result, x);
end;

function Bounds(const A: array of string): string;
begin
  Result := IntToStr(Low(A)) + ' ' + IntToStr(High(A)) + ' ' + IntToStr(Length(A));
end;

var
  L: TStringList;
  s: string;
  r: Double;
  fixed: array[3..5] of Integer;
begin
  s := 'text';
  r := 2.5;
  L := TStringList.Create;
  WriteLn(Describe([1, True, 'c', r, s, 7 > 3, 5000000000, L, nil]));
  WriteLn(Describe([]));
  WriteLn(FloatToStr(Sum([1, 2.5, s, 3])));
  fixed[3] := 10; fixed[4] := 20; fixed[5] := 30;
  WriteLn(IntToStr(Total([4, 5, 6])) + ' ' + IntToStr(Total([])) + ' ' + IntToStr(Total(fixed)));
  WriteLn(Bounds(['a', 'b']) + ' / ' + Bounds([]));
  L.Free;
end.
