// External functions declared with `external 'name@library convention'`, called through libffi.
#include "run_script.h"

#include <QtGlobal>

#include <gtest/gtest.h>

namespace zorva::scripting {
namespace {

using testing::runScript;

// The C library every program has, and the names there of its functions on
// 64-bit numbers: the absolute value, and the time stored through a pointer.
#ifdef Q_OS_WIN
const QString kLibc = QStringLiteral("msvcrt.dll");
// Windows names in the C runtime for the 64-bit absolute value and the 64-bit time call.
const QString kAbs64 = QStringLiteral("_abs64");
const QString kTime64 = QStringLiteral("_time64");
#else
// On other platforms these are the glibc shared object and its standard names.
const QString kLibc = QStringLiteral("libc.so.6");
const QString kAbs64 = QStringLiteral("llabs");
const QString kTime64 = QStringLiteral("time");
#endif

// The script with LIBC, ABS64 and TIME64 replaced by those names.
testing::ScriptOutcome runWithLibc(QString script) {
  // script is a copy, so replacing in place changes only this call's text; the placeholders are
  // matched case-sensitively, and none of the inserted names contains another placeholder.
  return runScript(script.replace(QStringLiteral("LIBC"), kLibc)
                       .replace(QStringLiteral("ABS64"), kAbs64)
                       .replace(QStringLiteral("TIME64"), kTime64));
}

TEST(ExternalCall, CallsLibcWithIntegerStringAndPointerArguments) {
  // Set before the run so that getenv in the script finds it in this process's environment.
  qputenv("ZORVA_FFI_PROBE", "probe-value");
  // toupper declared stdcall and isdigit with no convention must still compile and run. llabs
  // receives -5000000000, which lies outside 32 bits, so the Int64 must reach the callee intact.
  // atoi stops at 'x' and returns 1234.
  auto out = runWithLibc(R"(
    function abs(x: Integer): Integer; external 'abs@LIBC cdecl';
    function strlen(s: PAnsiChar): Cardinal; external 'strlen@LIBC cdecl';
    function atoi(s: AnsiString): Integer; external 'atoi@LIBC cdecl';
    function llabs(x: Int64): Int64; external 'ABS64@LIBC cdecl';
    function getenv(name: PChar): PChar; external 'getenv@LIBC cdecl';
    function toupper(c: Integer): Integer; external 'toupper@LIBC stdcall';
    function isdigit(c: Integer): Integer; external 'isdigit@LIBC';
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

// t > 1600000000 checks that a real current time was written through the pointer, not left at its
// initial zero.
TEST(ExternalCall, PassesIntegerVariablesByAddress) {
  // time(&t) writes the current time into t and returns it too.
  auto out = runWithLibc(R"(
    function time(var t: Int64): Int64; external 'TIME64@LIBC cdecl';
    var t, r: Int64;
    begin
      t := 0;
      r := time(t);
      if (t = r) and (t > 1600000000) then WriteLn('written');
    end.)");
  ASSERT_TRUE(out.ran) << out.runError.logLine().toStdString() << out.compileError.message.toStdString();
  EXPECT_EQ(out.lines, QStringList{"written"});
}

// A library that cannot be loaded compiles fine and fails only when the call runs, after 'before',
// at 0.3.
TEST(ExternalCall, MissingLibraryOrFunctionIsARunTimeError) {
  auto out = runScript(
      "function nope(x: Integer): Integer; external 'nope@libzorva-missing.so cdecl';\n"
      "begin\n  WriteLn('before');\n  nope(1);\nend.");
  ASSERT_TRUE(out.compiled);
  EXPECT_FALSE(out.ran);
  EXPECT_EQ(out.runError.logLine().toStdString(), "EExternalError: Cannot load library \"libzorva-missing.so\" at 0.3");
  // A missing function in a library that does load raises an Exception that the script's except
  // handler catches, so the run succeeds and prints the message.
  out = runWithLibc(
      "function no_such_fn(x: Integer): Integer; external 'no_such_fn@LIBC cdecl';\n"
      "begin\n  try no_such_fn(1); except on E: Exception do WriteLn(E.Message); end;\nend.");
  ASSERT_TRUE(out.compiled);
  EXPECT_TRUE(out.ran);
  EXPECT_EQ(out.lines, QStringList{QStringLiteral("Cannot find \"no_such_fn\" in \"%1\"").arg(kLibc)});
}

// The three sources lack '@library', use an unknown convention, or pass a record. runScript does
// not substitute LIBC here, so each must fail at compile time whatever the library name is.
TEST(ExternalCall, MalformedDeclarationsAreCompileErrors) {
  for (const char* src : {
           "function f: Integer; external 'nolibrary cdecl';\nbegin end.",
           "function f: Integer; external 'f@LIBC fastcall';\nbegin end.",
           "type R = record a: Integer; end;\nfunction f(r: R): Integer; external 'f@LIBC';\nbegin end.",
       }) {
    auto out = runScript(src);
    EXPECT_FALSE(out.compiled) << src;
  }
}

}  // namespace
}  // namespace zorva::scripting
