#pragma once

// The four ways the parts of an actor talk to each other, in one include.
#include "framework/events/Activity.h"
#include "framework/events/Attempt.h"
#include "framework/events/Message.h"
#include "framework/events/Value.h"
