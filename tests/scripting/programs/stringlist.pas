program stringlist;
{$H+}
uses SysUtils, Classes;
var
  sl, other: TStringList;
  i: Integer;
  s: string;
begin
  sl := TStringList.Create;
  try
    sl.Add('banana');
    sl.Add('apple');
    i := sl.Add('cherry');
    WriteLn(IntToStr(i) + ' ' + IntToStr(sl.Count) + ' ' + sl[0] + ' ' + sl.Strings[2]);
    sl.Insert(1, 'kiwi');
    sl.Delete(0);
    WriteLn(sl.CommaText);
    WriteLn(IntToStr(sl.IndexOf('CHERRY')) + ' ' + IntToStr(sl.IndexOf('none')));
    sl.Sort;
    WriteLn(sl.CommaText);
    sl[0] := 'avocado';
    WriteLn(sl[0]);
    s := sl.Text;
    WriteLn(IntToStr(Length(s)));
    sl.Clear;
    WriteLn(IntToStr(sl.Count));
    sl.Text := 'one'#10'two'#13#10'three';
    WriteLn(IntToStr(sl.Count) + ' ' + sl[2]);
    sl.CommaText := 'a,"b c",d e';
    WriteLn(IntToStr(sl.Count) + ' [' + sl[1] + '] [' + sl[3] + ']');
    sl.Clear;
    sl.Add('with space');
    sl.Add('comma,inside');
    sl.Add('quote"inside');
    sl.Add('plain');
    WriteLn(sl.CommaText);
    sl.Clear;
    sl.Add('name=Alice');
    sl.Add('Age=30');
    WriteLn(sl.Values['name'] + ' ' + sl.Values['AGE'] + ' [' + sl.Values['missing'] + '] ' + sl.Names[1]);
    sl.Values['city'] := 'Paris';
    sl.Values['age'] := '31';
    WriteLn(sl.CommaText);
    other := TStringList.Create;
    other.Sorted := True;
    other.Add('pear');
    other.Add('fig');
    other.Add('plum');
    other.Add('fig');
    WriteLn(other.CommaText + ' ' + IntToStr(other.Count) + ' ' + IntToStr(other.IndexOf('plum')));
    for i := 0 to other.Count - 1 do WriteLn(IntToStr(i) + '=' + other[i]);
    other.Free;
    with sl do
    begin
      Clear;
      Add('x');
      WriteLn(IntToStr(Count));
    end;
  finally
    sl.Free;
  end;
  try
    sl := TStringList.Create;
    WriteLn(sl[5]);
  except
    on E: Exception do WriteLn(E.ClassName + ': ' + E.Message);
  end;
  sl.Free;
end.
