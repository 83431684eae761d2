/*
 * Sorts the exception being handled by rethrowing it: bad_alloc passes on, a std::exception
 * appends its what() text, and anything else gives `failed` alone.
 */
#include "hostapp/session/HandlerFailure.h"

#include <exception>
#include <new>

namespace cad {

std::string handlerFailure(const std::string& failed) {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        return failed + ": " + error.what();
    } catch (...) {
        return failed;
    }
}

} // namespace cad
