// Trees for tests, built from their compact shape (the format of the model's TreeShape).
#pragma once

#include <string>

#include "iface/element.h"

// Builds the chain described by a compact shape under parent; the result is its first element.
// Fails the test on a malformed shape.
StructElement* BuildShape(const std::string& shape, StructElement* parent);
