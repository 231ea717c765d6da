program bits_collections;
{$H+}
uses SysUtils, Classes;
var
  b: TBits;
  c, other: TCollection;
  it, second: TCollectionItem;
  i: Integer;
  s: string;

procedure ShowIds(col: TCollection);
var k: Integer; line: string;
begin
  line := IntToStr(col.Count) + ':';
  for k := 0 to col.Count - 1 do
    line := line + ' ' + IntToStr(col.Items[k].ID) + '@' + IntToStr(col.Items[k].Index);
  WriteLn(line);
end;

begin
  b := TBits.Create;
  WriteLn(IntToStr(b.Size) + ' ' + IntToStr(b.OpenBit));
  b[5] := True;
  WriteLn(IntToStr(b.Size) + ' ' + IntToStr(b.OpenBit) + ' ' + BoolToStr(b[5], True) + ' ' + BoolToStr(b.Bits[4], True));
  for i := 0 to 4 do b[i] := True;
  WriteLn(IntToStr(b.OpenBit));
  b.Size := 3;
  WriteLn(IntToStr(b.Size) + ' ' + IntToStr(b.OpenBit));
  try
    if b[10] then WriteLn('set');
  except
    on E: Exception do WriteLn(E.ClassName + ': ' + E.Message);
  end;
  try
    b.Size := -1;
  except
    on E: Exception do WriteLn(E.ClassName + ': ' + E.Message);
  end;
  b.Free;
  b := TBits.Create;
  b.Size := 3;
  b[0] := True;
  b[1] := True;
  b[2] := True;
  b.Clear(1);
  b.SetOn(7);
  s := '';
  for i := 0 to b.Size - 1 do
    if b[i] then s := s + '1' else s := s + '0';
  WriteLn(s);
  b.ClearAll;
  WriteLn(IntToStr(b.OpenBit) + ' ' + IntToStr(b.Size));
  b.Free;

  c := TCollection.Create(TCollectionItem);
  it := c.Add;
  WriteLn(IntToStr(c.Count) + ' ' + IntToStr(it.ID) + ' ' + IntToStr(it.Index) + ' '
    + BoolToStr(it.Collection = c, True) + ' ' + it.DisplayName);
  second := TCollectionItem.Create(c);
  c.Add;
  ShowIds(c);
  second.Index := 0;
  ShowIds(c);
  WriteLn(IntToStr(c.FindItemID(2).Index) + ' ' + BoolToStr(c.FindItemID(9) = nil, True));
  c.Delete(1);
  ShowIds(c);
  try
    c.Items[5].Index := 0;
  except
    on E: Exception do WriteLn(E.ClassName + ': ' + E.Message);
  end;
  second.Free;
  ShowIds(c);
  it := c.Insert(0);
  ShowIds(c);
  other := TCollection.Create(TCollectionItem);
  it.Collection := other;
  ShowIds(c);
  ShowIds(other);
  c.Clear;
  it := c.Add;
  ShowIds(c);
  c.Free;
  other.Free;
end.
