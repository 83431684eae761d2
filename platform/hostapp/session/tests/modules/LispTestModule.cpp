// A module for the LISP-function tests: in every drawing it defines "TESTECHO" (code 1), whose value
// is the arguments it was called with, and "TESTNIL" (code 2), which gives no value; it undefines
// both as the drawing goes, and refuses the invoke message for any other code.

#include "hostapp/session/LispFunctions.h"
#include "hostapp/session/ModuleApp.h"

namespace {

constexpr int kEcho = 1;
constexpr int kNil = 2;

class LispTestApp : public cad::ModuleApp {
protected:
    cad::AppResult onLoadDwg(void*) override {
        cad::LispFunctions::instance().define("TESTECHO", kEcho);
        cad::LispFunctions::instance().define("TESTNIL", kNil);
        return cad::AppResult::Ok;
    }
    cad::AppResult onUnloadDwg(void*) override {
        cad::LispFunctions::instance().undefine("TESTECHO", kEcho);
        cad::LispFunctions::instance().undefine("TESTNIL", kNil);
        return cad::AppResult::Ok;
    }
    cad::AppResult onInvokeSubr(void*) override {
        cad::LispFunctions& functions = cad::LispFunctions::instance();
        switch (functions.functionCode()) {
        case kEcho:
            functions.setValue(functions.arguments());
            return cad::AppResult::Ok;
        case kNil:
            return cad::AppResult::Ok;
        default:
            return cad::AppResult::Error;
        }
    }
};

LispTestApp theApp;

} // namespace

extern "C" cad::AppResult cadModuleEntry(cad::AppMessage message, void* packet) {
    return theApp.dispatch(message, packet);
}
