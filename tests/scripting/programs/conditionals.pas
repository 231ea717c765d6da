program conditionals;
{$IFDEF FPC}{$MODE DELPHI}{$ENDIF}
{$H+}
uses SysUtils;

{$DEFINE VERBOSE}
{$define Trace}

procedure Say(const S: string);
begin
  {$IFDEF VERBOSE}
  WriteLn('say: ' + S);
  {$ELSE}
  WriteLn(S);
  {$ENDIF}
end;

var
  I: Integer;
begin
  Say('hello');
  {$IFNDEF FPC}
  this text is not Pascal at all " and is never read
  {$ELSE}
  WriteLn('built the Free Pascal way');
  {$ENDIF}
  {$UNDEF VERBOSE}
  {$IFDEF verbose}
  WriteLn('still verbose');
  {$ELSE}
  WriteLn('quiet now');
  {$ENDIF}
  {$IFDEF TRACE}
    {$IFDEF NOWHERE}
  WriteLn('nested, not taken');
    {$ELSE}
  WriteLn('nested, taken');
    {$ENDIF}
  {$ENDIF}
  {$IFDEF NOWHERE}
    {$IFDEF TRACE}
  WriteLn('inside a branch not taken');
    {$ELSE}
  WriteLn('inside a branch not taken either');
    {$ENDIF}
  WriteLn('a brace in a string: {$ENDIF} ');
  {$ENDIF}
  {$IF DEFINED(TRACE) AND NOT DEFINED(VERBOSE)}
  WriteLn('if: trace without verbose');
  {$ELSEIF DEFINED(TRACE)}
  WriteLn('elseif: not reached');
  {$ELSE}
  WriteLn('else: not reached');
  {$IFEND}
  {$IF DEFINED(NOWHERE) OR (DEFINED(FPC) AND DEFINED(TRACE))}
  WriteLn('or and parentheses');
  {$ENDIF}
  {$IF DEFINED(NOWHERE)}
  WriteLn('not reached');
  {$ELSEIF DEFINED(VERBOSE)}
  WriteLn('not reached either');
  {$ELSEIF NOT DEFINED(VERBOSE)}
  WriteLn('the second elseif');
  {$ELSE}
  WriteLn('else after a taken elseif');
  {$ENDIF}
  I := 0;
  (*$IFDEF TRACE*)
  I := I + 1;
  (*$ENDIF*)
  {$IFDEF NOWHERE} I := I + 10; {$ENDIF} I := I + 100;
  WriteLn(IntToStr(I));
end.
