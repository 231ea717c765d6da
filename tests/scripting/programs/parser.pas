program parser;
{$H+}
uses SysUtils, Classes;
var
  ss: TStringStream;
  p: TParser;

function TokName(t: Char): string;
begin
  case t of
    toEOF: Result := 'EOF';
    toSymbol: Result := 'Symbol';
    toString: Result := 'String';
    toInteger: Result := 'Integer';
    toFloat: Result := 'Float';
  else
    Result := 'char ' + t;
  end;
end;

procedure Check(what: Integer);
begin
  try
    case what of
      0: p.CheckToken(toInteger);
      1: p.CheckToken('=');
      2: p.CheckTokenSymbol('x');
      3: p.Error('custom');
      4: p.CheckToken(toSymbol);
    end;
    WriteLn('ok');
  except
    on E: EParserError do WriteLn('EParserError');
  end;
end;

begin
  ss := TStringStream.Create('object Form1: TForm'#10'  Left = -12'#10
    + '  Caption = ''It''''s'' + #65#66''c'''#10'  X = $1F 2.5e3 3.25 .5 7.'#10
    + '  Items = ( ''a'' ''b'' ) { comment } // line'#10'end');
  p := TParser.Create(ss);
  while p.Token <> toEOF do
  begin
    WriteLn(IntToStr(p.SourceLine) + ' ' + TokName(p.Token) + ' [' + p.TokenString + ']');
    if p.Token = toInteger then WriteLn('  int ' + IntToStr(p.TokenInt));
    if p.Token = toFloat then WriteLn('  float ' + FloatToStr(p.TokenFloat));
    p.NextToken;
  end;
  WriteLn(TokName(p.NextToken));
  p.Free;
  ss.Free;
  ss := TStringStream.Create('abc 12');
  p := TParser.Create(ss);
  Check(0);
  Check(4);
  WriteLn(BoolToStr(p.TokenSymbolIs('ABC'), True) + ' ' + BoolToStr(p.TokenSymbolIs('ab'), True));
  p.NextToken;
  Check(0);
  Check(1);
  Check(2);
  Check(3);
  p.Free;
  ss.Free;
end.
