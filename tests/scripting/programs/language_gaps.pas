program language_gaps;
{$H+}
uses SysUtils;
type
  TLevel = (lvLow = 1, lvMid = 5, lvHigh, lvTop = 10);
  TPoint3 = packed record
    X, Y, Z: SmallInt;
  end;
  TBytes4 = packed array[0..3] of Byte;
  TGrid = array of array of Integer;
const
  Digits = ['0'..'9'];
  Vowels = ['a', 'e', 'i', 'o', 'u'];
var
  i, j, total: Integer;
  f: Double;
  s, t: string;
  c: Char;
  lv: TLevel;
  levels: set of TLevel;
  dyn: array of Integer;
  fixed: array[1..5] of Integer;
  flags: array[0..9] of Boolean;
  words: array[0..3] of Word;
  p: TPoint3;
  b4: TBytes4;
  grid: TGrid;
  corners: array[0..1] of TPoint3 = ((X: 1; Y: 2; Z: 3), (X: -4; Y: 5; Z: 6));
  table: array[1..2, 1..3] of Integer = ((1, 2, 3), (4, 5, 6));

function Sum(const xs: array of Integer): Integer;
var k: Integer;
begin
  Result := 0;
  for k := Low(xs) to High(xs) do Result := Result + xs[k];
end;

procedure Double_(var xs: array of Integer);
var k: Integer;
begin
  for k := 0 to High(xs) do xs[k] := xs[k] * 2;
end;

function Describe(l: TLevel): string;
begin
  case l of
    lvLow: Result := 'low';
    lvMid..lvHigh: Result := 'middle';
  else
    Result := 'top';
  end;
end;

begin
  total := 10;
  total += 5;
  total -= 3;
  total *= 2;
  f := 10;
  f /= 4;
  s := 'ab';
  s += 'cd';
  WriteLn(IntToStr(total) + ' ' + FloatToStr(f) + ' ' + s);

  WriteLn(IntToStr(Ord(lvLow)) + ' ' + IntToStr(Ord(lvMid)) + ' ' + IntToStr(Ord(lvHigh)) + ' ' +
    IntToStr(Ord(lvTop)));
  WriteLn(IntToStr(Ord(Low(TLevel))) + ' ' + IntToStr(Ord(High(TLevel))));
  levels := [lvMid, lvTop];
  for lv := lvLow to lvTop do
    if lv in levels then WriteLn('in set ' + IntToStr(Ord(lv)));
  WriteLn(Describe(lvLow) + ' ' + Describe(lvHigh) + ' ' + Describe(lvTop));
  WriteLn(Describe(TLevel(5)));
  Include(levels, lvLow);
  Exclude(levels, lvTop);
  Exclude(levels, lvHigh);
  for lv in levels do WriteLn('left ' + IntToStr(Ord(lv)) + ' ' + IntToStr(Length(LineEnding)));

  t := '';
  for c in 'a1e2x9' do
    if c in Digits then t := t + c
    else if c in Vowels then t := t + UpperCase(c);
  WriteLn(t);

  SetLength(dyn, 3);
  dyn[0] := 7;
  WriteLn(IntToStr(Length(dyn)));
  dyn := nil;
  WriteLn(IntToStr(Length(dyn)));

  WriteLn(SysUtils.IntToStr(System.Length('four')) + ' ' + SysUtils.Format('%d-%s', [3, 'x']));

  for i := 1 to 5 do fixed[i] := i;
  WriteLn(IntToStr(Sum(fixed)) + ' ' + IntToStr(Sum([1, 2, 3])));
  Double_(fixed);
  WriteLn(IntToStr(fixed[1]) + ' ' + IntToStr(fixed[5]) + ' ' + IntToStr(Sum(fixed)));

  p.X := 1; p.Y := -2; p.Z := 3;
  b4[0] := 255;
  WriteLn(IntToStr(p.X + p.Y + p.Z) + ' ' + IntToStr(b4[0]) + ' ' + IntToStr(SizeOf(TPoint3)) + ' ' +
    IntToStr(SizeOf(b4)));

  FillChar(flags, SizeOf(flags), True);
  flags[3] := False;
  j := 0;
  for i := 0 to 9 do if flags[i] then Inc(j);
  WriteLn(IntToStr(j));
  FillChar(flags, SizeOf(flags), 0);
  WriteLn(BoolToStr(flags[0], True));
  FillChar(words, SizeOf(words), 1);
  WriteLn(IntToStr(words[0]) + ' ' + IntToStr(words[3]));
  FillChar(fixed, SizeOf(fixed), 0);
  WriteLn(IntToStr(Sum(fixed)));
  FillChar(p, SizeOf(p), 0);
  WriteLn(IntToStr(p.X) + IntToStr(p.Y) + IntToStr(p.Z));

  for i := 1 to 5 do fixed[i] := i * 10;
  Move(fixed[2], fixed[1], 3 * SizeOf(Integer));
  WriteLn(IntToStr(fixed[1]) + ' ' + IntToStr(fixed[2]) + ' ' + IntToStr(fixed[3]) + ' ' + IntToStr(fixed[4]) +
    ' ' + IntToStr(fixed[5]));
  SetLength(dyn, 5);
  Move(fixed, dyn[0], SizeOf(fixed));
  WriteLn(IntToStr(dyn[0]) + ' ' + IntToStr(dyn[4]));

  SetLength(grid, 3, 4);
  for i := 0 to 2 do
    for j := 0 to 3 do grid[i][j] := i * 10 + j;
  WriteLn(IntToStr(Length(grid)) + ' ' + IntToStr(Length(grid[2])) + ' ' + IntToStr(grid[2][3]) + ' ' +
    IntToStr(grid[1, 2]));

  s := 'HAL';
  for i := 1 to Length(s) do Inc(s[i]);
  WriteLn(s);
  Dec(s[1], 2);
  WriteLn(s);

  c := 'Q';
  c := LowerCase(c);
  WriteLn(c + UpperCase('z'));

  WriteLn(IntToStr(corners[1].X + corners[0].Z) + ' ' + IntToStr(table[2, 3] - table[1, 1]));
  s := 'abcde';
  FillChar(s[2], 3, '*');
  WriteLn(s);
  Assert(Length(s) = 5);
  WriteLn(IntToStr(ParamCount) + '[' + ParamStr(1) + ']');
  Halt;
  WriteLn('not reached');
end.
