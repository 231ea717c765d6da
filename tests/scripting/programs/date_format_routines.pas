program date_format_routines;
{$H+}
// FormatFloat pictures, date arithmetic and parts, CharInSet.
uses SysUtils, DateUtils;
const
  Pictures: array[0..16] of string = ('0', '0.00', '#.##', '#,##0.00', '000000', '#,##0',
    '0.000E+00', '0.00E-0', '##0.0#', '$#,##0.00;($#,##0.00)', '0.0;-0.0;"zero"', '0.00" kg"',
    '''#''0', '000-000', '.00', '#', '#,##0.00;;Nothing');
  Values: array[0..9] of Double = (0, 1, -1, 0.5, 1234.5678, -1234.5678, 0.005, 999999.999, 1.005, 1e-7);
var
  p, v: Integer;
  line: string;
  d, d2: TDateTime;
  y, mo, da, h, mi, s, ms: Word;
  c: Char;
  letters: TSysCharSet;
  found: TSearchRec;
begin
  for p := Low(Pictures) to High(Pictures) do begin
    line := Pictures[p] + ':';
    for v := Low(Values) to High(Values) do line := line + ' [' + FormatFloat(Pictures[p], Values[v]) + ']';
    WriteLn(line);
  end;
  WriteLn(FormatFloat('0.00', 2.665) + ' ' + FormatFloat('0', 2.5) + ' ' + FormatFloat('0', 3.5) + ' ' + FormatFloat('#,##0', 1234567890));
  WriteLn(FormatFloat('0.0', -0.01) + ' ' + FormatFloat('0', -0.4) + ' ' + FormatFloat('0.00;(0.00)', -0.001) + ' ' + FormatFloat('0.#####', 1.5) + ' ' + FormatFloat('#,##0.###', 1234567.1));
  WriteLn(FormatFloat('00.###E+00', 0.000123456) + ' ' + FormatFloat('0E+0', 12345) + ' ' + FormatFloat('#.###E-00', 123.456) + ' ' + FormatFloat('"x"0"y"', 3) + ' ' + FormatFloat('0.000', 123456789.0125));
  WriteLn(FormatFloat('0.00', 1e16) + ' ' + FormatFloat('0.00', 1e17) + ' ' + FormatFloat('#,##0', -1e19) + ' ' + FormatFloat('0', 9.99e17));
  WriteLn('[' + FormatFloat('', 12.5) + '] [' + FormatFloat('00.00E+000', 123456) + '] [' + FormatFloat('0.0e+0', 0) + ']');

  d := EncodeDateTime(2024, 1, 31, 13, 45, 30, 250);
  WriteLn(FormatDateTime('yyyy-mm-dd hh:nn:ss.zzz', d));
  WriteLn(FormatDateTime('yyyy-mm-dd hh:nn:ss.zzz', IncMonth(d)) + ' ' + FormatDateTime('yyyy-mm-dd', IncMonth(d, -2)) + ' ' + FormatDateTime('yyyy-mm-dd', IncMonth(d, 13)));
  WriteLn(FormatDateTime('yyyy-mm-dd', IncYear(EncodeDate(2024, 2, 29))) + ' ' + FormatDateTime('yyyy-mm-dd', IncYear(d, -4)));
  WriteLn(FormatDateTime('yyyy-mm-dd hh:nn', IncDay(d)) + ' ' + FormatDateTime('yyyy-mm-dd', IncDay(d, -31)) + ' ' + FormatDateTime('yyyy-mm-dd', IncWeek(d, 2)));
  WriteLn(FormatDateTime('yyyy-mm-dd hh:nn:ss', IncHour(d, 11)) + ' ' + FormatDateTime('hh:nn:ss', IncMinute(d, -50)) + ' ' + FormatDateTime('hh:nn:ss.zzz', IncSecond(d, 45)) + ' ' + FormatDateTime('hh:nn:ss.zzz', IncMilliSecond(d, 800)));
  WriteLn(IntToStr(HourOf(d)) + ' ' + IntToStr(MinuteOf(d)) + ' ' + IntToStr(SecondOf(d)) + ' ' + IntToStr(MilliSecondOf(d)));
  d2 := EncodeDateTime(2024, 3, 1, 9, 0, 0, 0);
  WriteLn(IntToStr(DaysBetween(d, d2)) + ' ' + IntToStr(HoursBetween(d2, d)) + ' ' + IntToStr(MinutesBetween(d, d2)) + ' ' + IntToStr(SecondsBetween(d, d2)) + ' ' + IntToStr(DaysBetween(d, d)));
  DecodeDateTime(d, y, mo, da, h, mi, s, ms);
  WriteLn(Format('%d %d %d %d %d %d %d', [y, mo, da, h, mi, s, ms]));
  DecodeDate(d2, y, mo, da);
  DecodeTime(d, h, mi, s, ms);
  WriteLn(Format('%d %d %d / %d %d %d %d', [y, mo, da, h, mi, s, ms]));
  WriteLn(FormatDateTime('yyyy-mm-dd hh:nn:ss.zzz', StartOfTheMonth(d)) + ' ' + FormatDateTime('yyyy-mm-dd hh:nn:ss.zzz', EndOfTheMonth(EncodeDate(2024, 2, 3))));
  WriteLn(FormatDateTime('yyyy-mm-dd hh:nn:ss', StartOfTheYear(d)) + ' ' + FormatDateTime('yyyy-mm-dd hh:nn:ss.zzz', EndOfTheYear(d)));
  WriteLn(FormatDateTime('yyyy-mm-dd hh:nn:ss', StartOfTheDay(d)) + ' ' + FormatDateTime('yyyy-mm-dd hh:nn:ss.zzz', EndOfTheDay(d)));

  d := EncodeDateTime(2024, 1, 1, 10, 0, 0, 0); d2 := EncodeDateTime(2024, 1, 1, 9, 59, 59, 999);
  WriteLn(IntToStr(MinutesBetween(d, d2)) + ' ' + IntToStr(SecondsBetween(d, d2)) + ' ' + IntToStr(MilliSecondsBetween(d, d2)) + ' ' + IntToStr(SecondsBetween(EncodeTime(0, 0, 1, 0), 0)));
  WriteLn(FormatDateTime('yyyy-mm-dd hh:nn:ss.zzz', IncMilliSecond(EncodeDate(2024, 3, 1), -1)) + ' ' + FormatDateTime('yyyy-mm-dd hh:nn:ss', IncSecond(EncodeDate(1899, 12, 30), -1)) + ' ' + FloatToStr(IncHour(EncodeDate(1899, 12, 29), 6)));
  WriteLn(FormatDateTime('yyyy-mm-dd', IncMonth(EncodeDate(2024, 3, 31), -1)) + ' ' + FormatDateTime('yyyy-mm-dd', IncMonth(EncodeDate(2024, 12, 15), 1)) + ' ' + FormatDateTime('yyyy-mm-dd', IncMonth(EncodeDate(2024, 1, 15), -13)) + ' ' + IntToStr(HourOf(EncodeDateTime(2024, 1, 1, 23, 59, 59, 999))));

  letters := ['a'..'z', 'A'..'Z', '_'];
  line := '';
  for c in 'Ab_9 z-' do
    if CharInSet(c, letters) then line := line + '1' else line := line + '0';
  WriteLn(line + ' ' + BoolToStr(CharInSet('5', ['0'..'9']), True) + ' ' + BoolToStr(CharInSet(#$263A, ['a'..'z']), True));
  // A folder that is not there (nor one a script may list) finds nothing.
  WriteLn(BoolToStr(FindFirst('/no such folder/*', faAnyFile, found) <> 0, True));
end.
