program library_routines;
{$H+}
// Date helpers, StrUtils text tests, hexadecimal text, byte order and bit helpers.
uses SysUtils, StrUtils, DateUtils;
var
  w: Word;
  dw: DWord;
  q: QWord;
  i: Integer;
  i64: Int64;
  b: Byte;
  sm: SmallInt;
  y, m: Integer;
  line: string;

function B2S(v: Boolean): string;
begin
  Result := BoolToStr(v, True) + ' ';
end;

begin
  WriteLn(B2S(IsLeapYear(2000)) + B2S(IsLeapYear(1900)) + B2S(IsLeapYear(2024)) + B2S(IsLeapYear(2023)) + B2S(IsLeapYear(1600)));
  for y := 2023 to 2024 do begin
    line := '';
    for m := 1 to 12 do line := line + IntToStr(DaysInAMonth(y, m)) + ' ';
    WriteLn(line);
  end;
  WriteLn(IntToStr(DaysInMonth(EncodeDate(2024, 2, 10))) + ' ' + IntToStr(DaysInAYear(2024)) + ' ' + IntToStr(DaysInAYear(2100)) + ' ' + IntToStr(DaysInYear(EncodeDate(2023, 5, 1))));
  for i := 10 to 17 do
    WriteLn(IntToStr(DayOfWeek(EncodeDate(2024, 3, i))) + ' ' + IntToStr(DayOfTheWeek(EncodeDate(2024, 3, i) + 0.75)) + ' ' + IntToStr(YearOf(EncodeDate(2024, 3, i))) + ' ' + IntToStr(MonthOf(EncodeDate(2024, 3, i))) + ' ' + IntToStr(DayOf(EncodeDate(2024, 3, i))));
  WriteLn(IntToStr(DayOfWeek(0)) + ' ' + IntToStr(YearOf(-1.5)) + ' ' + IntToStr(MonthOf(-1.5)) + ' ' + IntToStr(DayOf(-1.5)));
  WriteLn(IntToStr(LastDelimiter('.\', 'c:\a.b\c.txt')) + ' ' + IntToStr(LastDelimiter('x', 'abc')) + ' ' + IntToStr(LastDelimiter('', 'abc')) + ' ' + IntToStr(LastDelimiter('.', '')) + ' ' + IntToStr(LastDelimiter('/', 'a/b/')));
  WriteLn(B2S(ContainsText('Hello', 'ELL')) + B2S(ContainsStr('Hello', 'ELL')) + B2S(ContainsStr('Hello', 'ell')) + B2S(ContainsText('abc', '')) + B2S(ContainsStr('', '')));
  WriteLn(B2S(StartsText('he', 'Hello')) + B2S(EndsText('LO', 'Hello')) + B2S(StartsStr('he', 'Hello')) + B2S(EndsStr('lo', 'Hello')) + B2S(StartsText('', 'x')) + B2S(EndsStr('', '')) + B2S(StartsText('Hello!', 'Hello')));
  WriteLn(B2S(AnsiContainsText('ÄBC', 'b')) + B2S(AnsiStartsText('ab', 'ABC')) + B2S(AnsiEndsStr('c', 'abc')));
  i := 255; i64 := 255; w := 255; b := 10; sm := -2;
  WriteLn(IntToHex(i) + ' ' + IntToHex(i64) + ' ' + IntToHex(w) + ' ' + IntToHex(b) + ' ' + IntToHex(sm));
  i64 := -1; i := -16; WriteLn(IntToHex(i64) + ' ' + IntToHex(i));
  dw := $12345678; w := $1234; q := $0102030405060708; i := 1; sm := 1; i64 := -2;
  WriteLn(IntToStr(SwapEndian(dw)) + ' ' + IntToStr(SwapEndian(w)) + ' ' + IntToStr(SwapEndian(q)) + ' ' + IntToStr(SwapEndian(i)) + ' ' + IntToStr(SwapEndian(sm)) + ' ' + IntToStr(SwapEndian(i64)));
  q := $F102030405060708; WriteLn(IntToStr(SwapEndian(q)) + ' ' + IntToStr(SwapEndian(SwapEndian(q))));
  q := $0102030405060708;
  WriteLn(IntToStr(PopCnt(dw)) + ' ' + IntToStr(PopCnt(q)) + ' ' + IntToStr(PopCnt(QWord(-1))) + ' ' + IntToStr(PopCnt(b)) + ' ' + IntToStr(PopCnt(Byte(0))));
  WriteLn(IntToStr(BsrQWord(q)) + ' ' + IntToStr(BsfQWord(q)) + ' ' + IntToStr(BsrQWord(0)) + ' ' + IntToStr(BsfQWord(0)) + ' ' + IntToStr(BsrQWord(QWord($8000000000000000))));
  WriteLn(IntToStr(BsrDWord(dw)) + ' ' + IntToStr(BsfDWord(dw)) + ' ' + IntToStr(BsrDWord(0)) + ' ' + IntToStr(BsrByte(b)) + ' ' + IntToStr(BsfByte(b)) + ' ' + IntToStr(BsfWord(w)) + ' ' + IntToStr(BsrWord(0)) + ' ' + IntToStr(BsrWord($FFFF)));
  if TryStrToDWord('4000000000', dw) then WriteLn(IntToStr(dw));
  if not TryStrToDWord('-1', dw) then WriteLn('no ' + IntToStr(dw));
  dw := 7; if not TryStrToDWord('x', dw) then WriteLn('no ' + IntToStr(dw));
  if TryStrToDWord('$FF', dw) then WriteLn(IntToStr(dw));
  if TryStrToDWord('5000000000', dw) then WriteLn('wraps ' + IntToStr(dw));
end.
