program misc;
{$H+}
uses SysUtils, Classes;
type
  TSuit = (Hearts, Diamonds, Clubs, Spades);
  TSuits = set of TSuit;
  TPair = record
    Key: string;
    Value: Integer;
  end;
var
  red: TSuits;
  s: TSuit;
  a: array[1..3] of Integer;
  pair: TPair;
  list: TStringList;
  count: Integer;
  ch: Char;
  text: string;
  big: Int64;

function MakePair(const k: string; v: Integer): TPair;
begin
  Result.Key := k;
  Result.Value := v;
end;

procedure Swap(var x, y: Integer);
var t: Integer;
begin
  t := x; x := y; y := t;
end;

function FindFirst(const s: string; c: Char): Integer;
var i: Integer;
begin
  for i := 1 to Length(s) do
    if s[i] = c then Exit(i);
  Result := 0;
end;

function Accumulate(n: Integer): Integer;
var i: Integer;
begin
  for i := 1 to n do Result := Result + i;
end;

function Kind(c: Char): string;
begin
  case c of
    'a'..'z': Result := 'lower';
    'A'..'Z': Result := 'upper';
    '0'..'9': Result := 'digit';
  else
    Result := 'other';
  end;
end;

var count2: Integer;
begin
  red := [Hearts, Diamonds];
  count := 0;
  for s := Low(TSuit) to High(TSuit) do
    if s in red then Inc(count);
  WriteLn(IntToStr(count) + ' ' + IntToStr(Ord(High(TSuit))));
  if not (Spades in red) and (Clubs in red + [Clubs]) then WriteLn('suits ok');
  a[1] := 10; a[2] := 20; a[3] := 30;
  Swap(a[1], a[3]);
  Inc(a[2], 5);
  WriteLn(IntToStr(a[1]) + ' ' + IntToStr(a[2]) + ' ' + IntToStr(a[3]));
  pair := MakePair('answer', 42);
  Inc(pair.Value);
  WriteLn(pair.Key + '=' + IntToStr(pair.Value));
  WriteLn(IntToStr(FindFirst('hello', 'l')) + ' ' + IntToStr(FindFirst('hello', 'z')));
  WriteLn(IntToStr(Accumulate(10)));
  WriteLn(Kind('q') + ' ' + Kind('Q') + ' ' + Kind('5') + ' ' + Kind('#'));
  list := TStringList.Create;
  with list do
  begin
    Add('one');
    Add('two');
    count2 := Count;
  end;
  WriteLn(IntToStr(count2));
  FreeAndNil(list);
  if not Assigned(list) then WriteLn('freed and nil');
  list.Free;
  text := '';
  count := 0;
  repeat
    Inc(count);
    if count mod 2 = 0 then Continue;
    text := text + IntToStr(count);
  until count >= 7;
  WriteLn(text);
  ch := 'x';
  if ch in ['a'..'z', '_'] then WriteLn('identifier char');
  text := 'abc';
  if text[2] = 'b' then WriteLn('indexed compare');
  big := 1;
  for count := 1 to 40 do big := big * 2;
  WriteLn(IntToStr(big));
  try
    raise EConvertError.CreateFmt('bad value %d in %s', [7, 'field']);
  except
    on E: EConvertError do WriteLn(E.ClassName + ' ' + E.Message);
  end;
  try
    raise Exception.Create('plain');
  except
    on E: EConvertError do WriteLn('not this');
    else WriteLn('else branch');
  end;
  WriteLn(Copy('abcdef', 3, 2) + Chr(Ord('a') + 25));
  WriteLn(Format('[%-6s][%6s][%3d%%]', ['ab', 'cd', 50]));
  WriteLn(IntToStr(Length(IntToStr(High(Int64)))) + ' ' + IntToStr(Low(Int64) + 1));
end.
