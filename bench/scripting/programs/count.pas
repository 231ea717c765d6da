var
  I: Integer;
  S: Integer;
begin
  S := 0;
  for I := 1 to 50000000 do
    S := (S + I * 3) mod 1000003;
  SendRoom(IntToStr(S), True);
end.
