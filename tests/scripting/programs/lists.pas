program lists;
{$H+}
uses SysUtils, Classes, Contnrs;
var
  l: TList;
  owned, kept: TObjectList;
  a, b, c: TStringList;
  i: Integer;
  p: Pointer;
  sorted: TList;
  words: array[0..4] of TStringList;

function ByFirstLine(Item1, Item2: Pointer): Integer;
begin
  Result := CompareStr(TStringList(Item1)[0], TStringList(Item2)[0]);
end;

function ByLength(Item1, Item2: Pointer): Integer;
begin
  Result := Length(TStringList(Item1)[0]) - Length(TStringList(Item2)[0]);
end;

procedure ShowWords(list: TList);
var k: Integer; s: string;
begin
  s := '';
  for k := 0 to list.Count - 1 do
    s := s + TStringList(list[k])[0] + ' ';
  WriteLn(s);
end;

procedure Show(list: TList);
var k: Integer; s: string;
begin
  s := IntToStr(list.Count) + ':';
  for k := 0 to list.Count - 1 do
    s := s + ' ' + IntToStr(Integer(list[k]));
  WriteLn(s);
end;

procedure Try1(list: TList; what: Integer);
begin
  try
    case what of
      0: list.Delete(list.Count);
      1: list.Insert(list.Count + 1, nil);
      2: list.Exchange(0, -1);
      3: WriteLn(IntToStr(Integer(list[99])));
      4: list.Count := -1;
    end;
  except
    on E: Exception do WriteLn(E.ClassName + ': ' + E.Message);
  end;
end;

begin
  l := TList.Create;
  for i := 1 to 5 do l.Add(Pointer(i * 10));
  Show(l);
  l.Insert(0, Pointer(5));
  l.Delete(3);
  l.Exchange(0, 1);
  l.Move(4, 0);
  Show(l);
  WriteLn(IntToStr(l.IndexOf(Pointer(20))) + ' ' + IntToStr(l.IndexOf(Pointer(77))) + ' '
    + IntToStr(l.Remove(Pointer(10))) + ' ' + IntToStr(l.Remove(Pointer(10))));
  WriteLn(IntToStr(Integer(l.First)) + ' ' + IntToStr(Integer(l.Last)));
  l.Count := 6;
  WriteLn(IntToStr(l.Count) + ' ' + BoolToStr(l[5] = nil, True));
  l.Pack;
  Show(l);
  for i := 0 to 4 do Try1(l, i);
  l.Clear;
  WriteLn(IntToStr(l.Count) + ' ' + BoolToStr(l.First = nil, True));

  a := TStringList.Create;
  a.Add('alpha');
  l.Add(a);
  p := l[0];
  WriteLn(TStringList(p)[0] + ' ' + BoolToStr(p = a, True));

  owned := TObjectList.Create;
  WriteLn(BoolToStr(owned.OwnsObjects, True));
  b := TStringList.Create;
  c := TStringList.Create;
  owned.Add(b);
  owned.Add(c);
  owned.Insert(0, a);
  WriteLn(IntToStr(owned.IndexOf(c)) + ' ' + IntToStr(owned.Count));
  WriteLn(BoolToStr(owned.Extract(a) = a, True) + ' ' + IntToStr(owned.Count));
  WriteLn(a[0]);
  TStringList(owned[0]).Add('in b');
  WriteLn(TStringList(owned.Items[0])[0]);
  owned.Free;

  kept := TObjectList.Create(False);
  kept.Add(a);
  kept.Clear;
  WriteLn(IntToStr(a.Count) + ' ' + IntToStr(kept.Count));
  kept.Free;

  sorted := TList.Create;
  for i := 0 to 4 do
  begin
    words[i] := TStringList.Create;
    sorted.Add(words[i]);
  end;
  words[0].Add('pear'); words[1].Add('fig'); words[2].Add('apple'); words[3].Add('ox'); words[4].Add('banana');
  sorted.Sort(@ByFirstLine);
  ShowWords(sorted);
  sorted.Sort(@ByLength);
  ShowWords(sorted);
  for i := 0 to 4 do words[i].Free;
  sorted.Free;
  l.Free;
  a.Free;
end.
