#pragma once

// The four ways the parts of an actor talk to each other, in one include.
#include "framework/Activity.h"
#include "framework/Attempt.h"
#include "framework/Message.h"
#include "framework/Value.h"
