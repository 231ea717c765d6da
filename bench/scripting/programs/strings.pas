var
  list: TStringList;
  i: Integer;
  text: string;
begin
  list := TStringList.Create;
  for i := 1 to 200000 do
    list.Add('item' + IntToStr(i));
  text := list.Text;
  SendRoom(IntToStr(Length(text)), True);
  list.Free;
end.
