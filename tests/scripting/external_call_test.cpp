// External functions declared with `external 'name@library convention'`, called through libffi.
#include "run_script.h"

#include <QtGlobal>

#include <gtest/gtest.h>

namespace zorva::scripting {
namespace {

using testing::runScript;

TEST(ExternalCall, CallsLibcWithIntegerStringAndPointerArguments) {
  qputenv("ZORVA_FFI_PROBE", "probe-value");
  auto out = runScript(R"(
    function abs(x: Integer): Integer; external 'abs@libc.so.6 cdecl';
    function strlen(s: PAnsiChar): Cardinal; external 'strlen@libc.so.6 cdecl';
    function atoi(s: AnsiString): Integer; external 'atoi@libc.so.6 cdecl';
    function llabs(x: Int64): Int64; external 'llabs@libc.so.6 cdecl';
    function getenv(name: PChar): PChar; external 'getenv@libc.so.6 cdecl';
    function toupper(c: Integer): Integer; external 'toupper@libc.so.6 stdcall';
    function isdigit(c: Integer): Integer; external 'isdigit@libc.so.6';
    begin
      WriteLn(IntToStr(abs(-42)));
      WriteLn(IntToStr(strlen('hello, world')));
      WriteLn(IntToStr(atoi('  1234xyz')));
      WriteLn(IntToStr(llabs(-5000000000)));
      WriteLn(getenv('ZORVA_FFI_PROBE'));
      WriteLn(Chr(toupper(Ord('q'))));
      if isdigit(Ord('7')) <> 0 then WriteLn('digit');
    end.)");
  ASSERT_TRUE(out.compiled) << out.compileError.message.toStdString();
  ASSERT_TRUE(out.ran) << out.runError.logLine().toStdString();
  EXPECT_EQ(out.lines, (QStringList{"42", "12", "1234", "5000000000", "probe-value", "Q", "digit"}));
}

TEST(ExternalCall, PassesIntegerVariablesByAddress) {
  // time(&t) writes the current time into t and returns it too.
  auto out = runScript(R"(
    function time(var t: Int64): Int64; external 'time@libc.so.6 cdecl';
    var t, r: Int64;
    begin
      t := 0;
      r := time(t);
      if (t = r) and (t > 1600000000) then WriteLn('written');
    end.)");
  ASSERT_TRUE(out.ran) << out.runError.logLine().toStdString() << out.compileError.message.toStdString();
  EXPECT_EQ(out.lines, QStringList{"written"});
}

TEST(ExternalCall, MissingLibraryOrFunctionIsARunTimeError) {
  auto out = runScript(
      "function nope(x: Integer): Integer; external 'nope@libzorva-missing.so cdecl';\n"
      "begin\n  WriteLn('before');\n  nope(1);\nend.");
  ASSERT_TRUE(out.compiled);
  EXPECT_FALSE(out.ran);
  EXPECT_EQ(out.runError.logLine().toStdString(), "EExternalError: Cannot load library \"libzorva-missing.so\" at 0.3");
  out = runScript(
      "function no_such_fn(x: Integer): Integer; external 'no_such_fn@libc.so.6 cdecl';\n"
      "begin\n  try no_such_fn(1); except on E: Exception do WriteLn(E.Message); end;\nend.");
  ASSERT_TRUE(out.compiled);
  EXPECT_TRUE(out.ran);
  EXPECT_EQ(out.lines, QStringList{"Cannot find \"no_such_fn\" in \"libc.so.6\""});
}

TEST(ExternalCall, MalformedDeclarationsAreCompileErrors) {
  for (const char* src : {
           "function f: Integer; external 'nolibrary cdecl';\nbegin end.",
           "function f: Integer; external 'f@libc.so.6 fastcall';\nbegin end.",
           "type R = record a: Integer; end;\nfunction f(r: R): Integer; external 'f@libc.so.6';\nbegin end.",
       }) {
    auto out = runScript(src);
    EXPECT_FALSE(out.compiled) << src;
  }
}

}  // namespace
}  // namespace zorva::scripting
