program float_text;
{$H+}
// FloatToStrF in each format and CurrToStr, over values that round, group and change form.
uses SysUtils;
var
  d: Double;
  k: Integer;
const
  Values: array[0..14] of Double = (0, 1234.5678, -1234.5678, 0.5, 1.5, 2.5, 1e-7, 123456789012.345, 0.125,
    -0.0049, 1e20, 99.995, 2.675, -987654.321, 0.000123456);
begin
  for k := Low(Values) to High(Values) do begin
    d := Values[k];
    WriteLn(FloatToStrF(d, ffFixed, 15, 2) + '|' + FloatToStrF(d, ffNumber, 15, 2) + '|' + FloatToStrF(d, ffGeneral, 15, 0) + '|' +
      FloatToStrF(d, ffGeneral, 4, 0) + '|' + FloatToStrF(d, ffExponent, 4, 2) + '|' + FloatToStrF(d, ffFixed, 4, 3) + '|' +
      FloatToStrF(d, ffCurrency, 15, 2) + '|' + FloatToStrF(d, ffNumber, 10, 0) + '|' + FloatToStrF(d, ffExponent, 15, 0) + '|' +
      FloatToStrF(d, ffGeneral, 1, 0) + '|' + FloatToStrF(d, ffFixed, 15, 0));
    if Abs(d) < 1e14 then WriteLn(CurrToStr(d));
  end;
  // A real written with a point and no decimals.
  d := 123.;
  WriteLn(FloatToStr(d) + ' ' + FloatToStr(2.e3) + ' ' + FloatToStr(1. / 4));
end.
