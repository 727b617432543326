#include "game/core/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string SingletonTypeNames::Readable(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();

    // Cut the namespaces of the class itself, not those inside template arguments.
    const size_t lastScope = name.rfind("::", name.find('<'));
    if (lastScope != std::string::npos) name.erase(0, lastScope + 2);
    return name;
}
