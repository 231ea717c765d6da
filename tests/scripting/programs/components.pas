program components;
{$H+}
uses SysUtils, Classes;
var
  form, panel, button, stray: TComponent;
  a, b: TStringList;
  i: Integer;

procedure Attempt(target, source: TPersistent);
begin
  try
    target.Assign(source);
    WriteLn('assigned');
  except
    on E: Exception do WriteLn(E.ClassName + ': ' + E.Message);
  end;
end;

procedure Rename(c: TComponent; const newName: string);
begin
  try
    c.Name := newName;
    WriteLn('named ' + c.Name);
  except
    on E: Exception do WriteLn(E.ClassName + ': ' + E.Message);
  end;
end;

begin
  form := TComponent.Create(nil);
  panel := TComponent.Create(form);
  button := TComponent.Create(panel);
  stray := TComponent.Create(form);
  WriteLn(IntToStr(form.ComponentCount) + ' ' + IntToStr(panel.ComponentCount) + ' '
    + BoolToStr(button.Owner = panel, True) + ' ' + BoolToStr(form.Owner = nil, True));
  Rename(panel, 'Panel1');
  Rename(stray, 'panel1');
  Rename(stray, '2nd');
  Rename(stray, 'Stray_2');
  Rename(stray, '');
  WriteLn(form.Components[0].Name + ' ' + IntToStr(stray.ComponentIndex) + ' '
    + BoolToStr(form.FindComponent('PANEL1') = panel, True));
  for i := 0 to form.ComponentCount - 1 do
    WriteLn(IntToStr(i) + ': ' + form.Components[i].ClassName);
  stray.Free;
  WriteLn(IntToStr(form.ComponentCount));
  form.RemoveComponent(panel);
  WriteLn(IntToStr(form.ComponentCount) + ' ' + BoolToStr(panel.Owner = nil, True));
  form.InsertComponent(panel);
  WriteLn(IntToStr(form.ComponentCount) + ' ' + BoolToStr(panel.Owner = form, True));
  try
    WriteLn(form.Components[5].Name);
  except
    on E: Exception do WriteLn(E.ClassName + ': ' + E.Message);
  end;

  a := TStringList.Create;
  b := TStringList.Create;
  a.CommaText := 'x,y,z';
  Attempt(b, a);
  WriteLn(b.CommaText + ' ' + IntToStr(b.Count));
  a.Add('w');
  WriteLn(IntToStr(b.Count));
  Attempt(b, form);
  Attempt(form, a);
  Attempt(form, nil);
  Attempt(b, nil);
  a.Free;
  b.Free;
  form.Free;
  WriteLn('done');
end.
