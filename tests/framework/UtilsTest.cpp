/*
 * Checks that the two events in Utils call their bound member functions once per registration and
 * keep separate listener lists.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/events/Utils.h"

namespace {

struct Received {
    std::vector<bool> values;
    void Take(bool v) { values.push_back(v); }
};

}  // namespace

TEST(Utils, EventsReachListenersInOrderOncePerRegistration) {
    Received shown;
    Received icons;
    Utils::ShowInteract.Invoke(false);  // no listener yet: nothing happens

    Utils::ShowInteract.AddListener({&shown, &Received::Take});
    Utils::ShowInteract.AddListener({&shown, &Received::Take});
    Utils::OnChangeIconFire.AddListener({&icons, &Received::Take});
    Utils::ShowInteract.Invoke(true);
    EXPECT_EQ(shown.values, (std::vector<bool>{true, true})) << "registered twice, called twice";
    EXPECT_TRUE(icons.values.empty()) << "each event has its own listeners";

    // Takes out one of the two equal registrations, so the next Invoke adds a single false.
    Utils::ShowInteract.RemoveListener({&shown, &Received::Take});
    Utils::ShowInteract.Invoke(false);
    EXPECT_EQ(shown.values, (std::vector<bool>{true, true, false}));

    // The events outlive this test while the bound receivers are locals, so the listeners must be
    // removed before it returns.
    Utils::ShowInteract.RemoveAllListeners();
    Utils::OnChangeIconFire.RemoveAllListeners();
    Utils::ShowInteract.Invoke(true);
    EXPECT_EQ(shown.values.size(), 3u);
}
