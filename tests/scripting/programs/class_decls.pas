program class_decls;
{$H+}
uses SysUtils, Classes;

type
  TNode = class;

  TShape = class
  private
    FName: string;
    FCount: Integer;
    function GetLabel: string;
    procedure SetCount(Value: Integer);
  protected
    FSides: Integer;
  public
    constructor Create(const AName: string);
    destructor Destroy; override;
    function Area: Double; virtual; abstract;
    function Describe: string; virtual;
    class function Kind: string;
    property Name: string read FName write FName;
    property Count: Integer read FCount write SetCount;
    property LabelText: string read GetLabel;
  end;

  TRect2 = class(TShape)
  private
    FW, FH: Double;
  public
    constructor Create(W, H: Double);
    function Area: Double; override;
    function Describe: string; override;
  end;

  TSquare = class(TRect2)
  public
    constructor Create(S: Double);
    function Describe: string; override;
  end;

  TCircle = class(TShape)
  public
    R: Double;
    function Area: Double; override;
  end;

  TNode = class
    Value: Integer;
    Next: TNode;
  end;

  TStack = class
  private
    FTop: TNode;
    FSize: Integer;
    function GetItem(Index: Integer): Integer;
  public
    procedure Push(V: Integer);
    function Pop: Integer;
    function Empty: Boolean;
    destructor Destroy; override;
    property Size: Integer read FSize;
    property Items[Index: Integer]: Integer read GetItem; default;
  end;

  EStackError = class(Exception);

  ECodeError = class(Exception)
  private
    FCode: Integer;
  public
    constructor Create(const Msg: string; ACode: Integer);
    property Code: Integer read FCode;
  end;

  TNamedList = class(TStringList)
  public
    function Joined: string;
  end;

  TCounter = class
  public
    Total: Integer;
    procedure Add(N: Integer); overload;
    procedure Add(A, B: Integer); overload;
  end;

var
  destroyed: Integer;

constructor TShape.Create(const AName: string);
begin
  inherited Create;
  FName := AName;
  FSides := 0;
end;

destructor TShape.Destroy;
begin
  Inc(destroyed);
  WriteLn('destroying ' + FName);
  inherited Destroy;
end;

function TShape.GetLabel: string;
begin
  Result := '<' + Name + '>';
end;

procedure TShape.SetCount(Value: Integer);
begin
  if Value < 0 then Value := 0;
  FCount := Value;
end;

function TShape.Describe: string;
begin
  Result := FName + ' with ' + IntToStr(FSides) + ' sides, area ' + Format('%.2f', [Area]);
end;

class function TShape.Kind: string;
begin
  Result := 'shape';
end;

constructor TRect2.Create(W, H: Double);
begin
  inherited Create('rectangle');
  FW := W;
  FH := H;
  FSides := 4;
end;

function TRect2.Area: Double;
begin
  Result := FW * FH;
end;

function TRect2.Describe: string;
begin
  Result := 'R: ' + inherited Describe;
end;

constructor TSquare.Create(S: Double);
begin
  inherited Create(S, S);
  Name := 'square';
end;

function TSquare.Describe: string;
begin
  Result := 'S/' + inherited;
end;

function TCircle.Area: Double;
begin
  Result := Pi * R * R;
end;

function TStack.GetItem(Index: Integer): Integer;
var
  n: TNode;
begin
  n := FTop;
  while Index > 0 do
  begin
    n := n.Next;
    Dec(Index);
  end;
  Result := n.Value;
end;

procedure TStack.Push(V: Integer);
var
  n: TNode;
begin
  n := TNode.Create;
  n.Value := V;
  n.Next := FTop;
  FTop := n;
  Inc(FSize);
end;

function TStack.Pop: Integer;
var
  n: TNode;
begin
  if FTop = nil then
    raise EStackError.Create('stack is empty');
  n := FTop;
  Result := n.Value;
  FTop := n.Next;
  n.Free;
  Dec(FSize);
end;

function TStack.Empty: Boolean;
begin
  Result := FTop = nil;
end;

destructor TStack.Destroy;
begin
  while not Empty do Pop;
  WriteLn('stack freed');
  inherited;
end;

constructor ECodeError.Create(const Msg: string; ACode: Integer);
begin
  inherited Create(Msg + ' (code ' + IntToStr(ACode) + ')');
  FCode := ACode;
end;

function TNamedList.Joined: string;
var
  i: Integer;
begin
  Result := '';
  for i := 0 to Count - 1 do
  begin
    if i > 0 then Result := Result + '+';
    Result := Result + Strings[i];
  end;
end;

procedure TCounter.Add(N: Integer);
begin
  Total := Total + N;
end;

procedure TCounter.Add(A, B: Integer);
begin
  Add(A);
  Add(B);
end;

var
  shapes: array[0..2] of TShape;
  s: TShape;
  c: TCircle;
  st: TStack;
  i: Integer;
  nl: TNamedList;
  o: TObject;
  cnt: TCounter;
begin
  destroyed := 0;
  c := TCircle.Create('circle');
  c.R := 2;
  shapes[0] := TRect2.Create(3, 4);
  shapes[1] := TSquare.Create(5);
  shapes[2] := c;
  for i := 0 to 2 do
    WriteLn(shapes[i].Describe);
  WriteLn(shapes[1].LabelText + ' ' + shapes[1].ClassName + ' ' + TShape.Kind);
  shapes[0].Count := -5;
  WriteLn('count ' + IntToStr(shapes[0].Count));
  shapes[0].Count := shapes[0].Count + 7;
  WriteLn('count ' + IntToStr(shapes[0].Count));
  for i := 0 to 2 do
  begin
    o := shapes[i];
    WriteLn(BoolToStr(o is TRect2, True) + ' ' + BoolToStr(o is TSquare, True) + ' ' + BoolToStr(o is TShape, True));
  end;
  WriteLn(Format('%.1f', [(shapes[1] as TRect2).Area]));
  try
    s := shapes[2] as TRect2;
    WriteLn(s.Name);
  except
    on E: EInvalidCast do WriteLn('invalid cast');
  end;
  with shapes[1] do
    WriteLn(Name + ' / ' + Describe);
  for i := 0 to 2 do
    shapes[i].Free;
  WriteLn('destroyed ' + IntToStr(destroyed));

  s := TShape.Create('plain');
  try
    WriteLn(FloatToStr(s.Area));
  except
    on E: EAbstractError do WriteLn('abstract: ' + E.Message);
  end;
  s.Free;

  st := TStack.Create;
  for i := 1 to 5 do st.Push(i * i);
  WriteLn(Format('size %d top %d third %d', [st.Size, st[0], st[2]]));
  i := st.Pop;
  WriteLn(Format('pop %d size %d', [i, st.Size]));
  st.Free;
  st := TStack.Create;
  try
    st.Pop;
  except
    on E: EStackError do WriteLn(E.ClassName + ': ' + E.Message);
  end;
  st.Free;

  try
    raise ECodeError.Create('bad input', 42);
  except
    on E: ECodeError do WriteLn(E.Message + ' ' + IntToStr(E.Code));
  end;
  try
    raise EStackError.CreateFmt('%d items', [3]);
  except
    on E: Exception do WriteLn(E.ClassName + ' ' + E.Message);
  end;

  nl := TNamedList.Create;
  nl.Add('a');
  nl.Add('b');
  nl.Add('c');
  WriteLn(nl.Joined + ' ' + IntToStr(nl.Count));
  nl.Free;

  cnt := TCounter.Create;
  cnt.Add(1);
  cnt.Add(2, 3);
  WriteLn('total ' + IntToStr(cnt.Total));
  cnt.Free;
end.
