program str_widths;
{$H+}
// Str with a width and decimals: integers right-aligned, reals in scientific form
// without decimals (digits after the point from the width) and in fixed form with them.
type
  TColour = (red, green, blue);
  TSparse = (fa = 1, fb = 5);

var
  s: string;
  b: Boolean;
  e: TColour;
  f: TSparse;
  i: Integer;
  q: Int64;
  u: QWord;
  d: Double;

procedure Show(const s: string);
begin
  WriteLn('[' + s + ']');
end;

procedure Real(x: Double);
var k: Integer;
begin
  Str(x, s); Show(s);
  for k := -1 to 4 do begin Str(x:0:k, s); Show(s); end;
  Str(x:12:17, s); Show(s); Str(x:0:24, s); Show(s);
  Str(x:0, s); Show(s); Str(x:-12, s); Show(s); Str(x:10, s); Show(s); Str(x:15, s); Show(s); Str(x:30, s); Show(s);
end;

begin
  i := 42; Str(i:5, s); Show(s); Str(i:1, s); Show(s); Str(i:-5, s); Show(s); Str(-i:6, s); Show(s);
  Str(i:i - 40, s); Show(s); Str(123456:3, s); Show(s); Str(i, s); Show(s);
  q := -9000000000; Str(q:15, s); Show(s);
  u := 18446744073709551615; Str(u:22, s); Show(s);
  b := False; Str(b:8, s); Show(s); Str(b, s); Show(s); b := True; Str(b:-8, s); Show(s); Str(b:2, s); Show(s);
  e := green; Str(e:8, s); Show(s); Str(e:2, s); Show(s); Str(e, s); Show(s); Str(e:-8, s); Show(s);
  e := blue; Str(e:i div 6, s); Show(s); f := fb; Str(f:4, s); Show(s); f := fa; Str(f, s); Show(s);
  d := 3.14159; Str(d:8:2, s); Show(s); Str(d:-8:2, s); Show(s); Str(d:8:-2, s); Show(s); Str(d:8:0, s); Show(s); Str(-d:9, s); Show(s);
  d := 0.5; Str(d:0:210, s); Show(s); Str(d:0:250, s); Show(s); Str(-d:0:230, s); Show(s);
  d := 1e10; Str(d:0:250, s); Show(s); Str(d:0:30000, s); Show(s);
  d := 1e255; Str(d:0:0, s); Show(s); Str(-d:0:0, s); Show(s); Str(d / 10:0:1, s); Show(s); Str(-d / 1000:0:1, s); Show(s);
  Real(2.5);
  Real(3.5);
  Real(0.125);
  Real(99.995);
  Real(2.675);
  Real(1.005);
  Real(123456789.987);
  Real(1/3);
  Real(2/3);
  Real(1e300);
  Real(1e-300);
  Real(0);
  Real(-0.0);
  Real(1e20);
  Real(1e100);
  Real(1.5);
  Real(0.5);
  Real(-0.5);
  Real(-0.4);
  Real(-0.001);
  Real(9.99999);
  Real(1e-5);
  Real(123.456);
  Real(5e-324);
  Real(1.7976931348623157e308);
  Real(0.95);
  Real(0.05);
  Real(0.15);
  Real(1e15);
  Real(12345.678);
  Real(-12345.678);
  Real(1e-20);
  Real(0.1);
  Real(24175.565);
  Real(3164.85);
  Real(-29.65);
  Real(3.9435);
  Real(0.68);
  Real(-896293492.6);
  Real(38089369151667.16);
  Real(731484570.5);
  Real(15682546.1245);
  Real(-63.0679);
  Real(259765440.43);
  Real(-0.11);
  Real(0.0774);
  Real(0.191);
  Real(307845067.0677);
  Real(24.6257);
  Real(-0.88);
  Real(19.924);
  Real(-11893.78);
  Real(28.058);
  Real(0.325);
  Real(-18644.2524);
  Real(0.416);
  Real(2.58);
  Real(0.13);
  Real(-784393789.67);
  Real(-866346985.73);
  Real(-0.57);
  Real(-249073580.2001);
  Real(-160417198.0465);
  Real(55.702);
  Real(-82571.16);
  Real(-96970.09777415363);
  Real(5.1608103398751774e-06);
  Real(-73080706229227.86);
  Real(-7.979073820865898e-08);
  Real(-701203.0784753697);
  Real(-644643743.6032677);
  Real(-62322906.4830767);
  Real(-618631169419267.9);
  Real(53904.39947093588);
  Real(2.8743024742233427e-06);
end.
