// Scene-data entry points of a bystander.
#include "game/level/PropCharacter.h"

bool PropCharacter::call(std::string_view operation) {
    if (operation == "Succes") Succes();
    else if (operation == "Fail")
        Fail();
    else
        return false;
    return true;
}
