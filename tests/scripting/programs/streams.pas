program streams;
{$H+}
uses SysUtils, Classes;
var
  m, m2: TMemoryStream;
  ss: TStringStream;
  fs: TFileStream;
  sl, back: TStringList;
  n, k: Integer;
  w: Word;
  b: Byte;
  d: Double;
  s: string;
  path: string;

procedure Report(const what: string; st: TStream);
begin
  WriteLn(what + ' pos=' + IntToStr(st.Position) + ' size=' + IntToStr(st.Size));
end;

begin
  m := TMemoryStream.Create;
  n := 305419896;
  m.WriteBuffer(n, SizeOf(n));
  w := 513;
  m.Write(w, 2);
  d := 2.5;
  m.WriteBuffer(d, SizeOf(d));
  s := 'hello';
  m.WriteBuffer(s[1], Length(s));
  Report('written', m);
  m.Position := 0;
  n := 0;
  m.ReadBuffer(n, 4);
  WriteLn(IntToHex(n, 8));
  b := 0;
  WriteLn(IntToStr(m.Read(b, 1)) + ' ' + IntToStr(b));
  WriteLn(IntToStr(m.Seek(1, soFromCurrent)));
  d := 0;
  m.ReadBuffer(d, 8);
  WriteLn(FloatToStr(d));
  s := '';
  SetLength(s, 5);
  k := m.Read(s[1], 10);
  WriteLn(s + ' ' + IntToStr(k));
  WriteLn(IntToStr(m.Read(n, 4)));
  try
    m.ReadBuffer(n, 4);
  except
    on E: Exception do WriteLn(E.ClassName + ': ' + E.Message);
  end;
  WriteLn(IntToStr(m.Seek(-5, soFromEnd)) + ' ' + IntToStr(m.Seek(2, soFromBeginning)));
  m.Size := 6;
  Report('cut', m);
  m.Position := 10;
  b := 7;
  m.Write(b, 1);
  Report('past end', m);

  m2 := TMemoryStream.Create;
  WriteLn(IntToStr(m2.CopyFrom(m, 0)));
  Report('copy', m2);
  m.Position := 2;
  m2.Clear;
  WriteLn(IntToStr(m2.CopyFrom(m, 3)));
  Report('part', m2);
  try
    m2.CopyFrom(m, 100);
  except
    on E: Exception do WriteLn(E.ClassName + ': ' + E.Message);
  end;

  ss := TStringStream.Create('abc');
  Report('string', ss);
  ss.Position := ss.Size;
  ss.WriteString('def');
  WriteLn(ss.DataString);
  ss.Position := 1;
  WriteLn(ss.ReadString(3) + ' ' + IntToStr(ss.Position));
  WriteLn('[' + ss.ReadString(10) + ']');

  sl := TStringList.Create;
  sl.Add('first line');
  sl.Add('second line');
  sl.Add('');
  sl.Add('fourth');
  m.Clear;
  sl.SaveToStream(m);
  Report('list', m);
  back := TStringList.Create;
  m.Position := 0;
  back.LoadFromStream(m);
  WriteLn(IntToStr(back.Count) + ' ' + back[1] + ' ' + back[3]);

  path := GetTempDir + 'zorva_streams_test.txt';
  fs := TFileStream.Create(path, fmCreate);
  sl.SaveToStream(fs);
  n := 42;
  fs.WriteBuffer(n, 4);
  Report('file', fs);
  fs.Free;
  fs := TFileStream.Create(path, fmOpenRead or fmShareDenyWrite);
  Report('reopened', fs);
  fs.Seek(-4, soFromEnd);
  n := 0;
  fs.ReadBuffer(n, 4);
  WriteLn(IntToStr(n));
  fs.Free;
  m.LoadFromFile(path);
  Report('loaded', m);
  m.SaveToFile(path);
  back.LoadFromFile(path);
  WriteLn(back[0] + ' ' + IntToStr(back.Count));
  DeleteFile(path);
  try
    fs := TFileStream.Create(path, fmOpenRead);
  except
    on E: Exception do WriteLn(E.ClassName + ': ' + E.Message);
  end;
  try
    fs := TFileStream.Create(GetTempDir + 'no_such_dir/x.txt', fmCreate);
  except
    on E: EFCreateError do WriteLn('EFCreateError');
  end;
  m.Free; m2.Free; ss.Free; sl.Free; back.Free;
end.
