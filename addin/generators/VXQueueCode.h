#pragma once
// The generator of queue components. It forwards every member exactly as the list generator does:
// what makes a queue's text differ from a list's is the component kind, which the templates read.
#include "addin/generators/VXListCode.h"

class VXQueueCode final : public VXListCode {};
