// Calls a registered operation of a behaviour by its name, with scene
// objects as arguments. Pallets and delivery zones report to whichever
// level manager the scene holds under the same operation names; the rodeo's
// manager is reached this way, without the delivery level knowing its type.
#pragma once
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"

class NamedCall {
public:
    // The behaviour of that registered type on the active object of that
    // name, if both exist.
    static Behaviour* Find(std::string_view objectName, std::string_view typeName);
    // False (and a log line) when the operation does not exist or refuses
    // the arguments.
    static bool Call(Behaviour& target, std::string_view operation, const std::vector<GameObject*>& arguments);
};
