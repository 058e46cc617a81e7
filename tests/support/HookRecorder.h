/*
 * Journals the lifecycle hook calls a behaviour receives, so that a test can check their order.
 * The hook overrides go through one private function, which writes an entry and then runs the
 * action the test set for that hook. Several recorders may share one journal, which the test owns
 * and must keep alive as long as they can be called.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace testsupport {

// Shared journal of hook calls: "name.Hook" entries in call order.
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& who, const char* hook) { lines.push_back(who + "." + hook); }
    // Only the entries of one hook, for ordering checks.
    std::vector<std::string> Of(const std::string& hook) const {
        std::vector<std::string> out;
        for (const auto& l : lines) {
            // The dot must match too: "Update" finds "a.Update" but not "a.PreUpdate". The strict
            // size check keeps the index of the dot from wrapping below zero.
            if (l.size() > hook.size() && l.compare(l.size() - hook.size(), hook.size(), hook) == 0 &&
                l[l.size() - hook.size() - 1] == '.')
                out.push_back(l);
        }
        return out;
    }
    size_t Count(const std::string& line) const {
        size_t n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }
};

// Records every lifecycle hook; optional actions run inside a hook.
class HookRecorder : public engine::Behaviour {
public:
    HookRecorder(Journal* journal, std::string tag) : m_Journal(journal), m_Tag(std::move(tag)) {}

    std::function<void(HookRecorder&)> onCreate, onEnable, onStart, onUpdate, onLateUpdate, onFixedUpdate,
        onDisable, onDestroy;
    int order = 0;

    int ExecutionOrder() const override { return order; }
    const std::string& Tag() const { return m_Tag; }

protected:
    void OnCreate() override { Hook("Create", onCreate); }
    void OnEnable() override { Hook("Enable", onEnable); }
    void OnStart() override { Hook("Start", onStart); }
    void OnUpdate() override { Hook("Update", onUpdate); }
    void OnLateUpdate() override { Hook("Late", onLateUpdate); }
    void OnFixedUpdate() override { Hook("Fixed", onFixedUpdate); }
    void OnDisable() override { Hook("Disable", onDisable); }
    void OnDestroy() override { Hook("Destroy", onDestroy); }

private:
    void Hook(const char* name, const std::function<void(HookRecorder&)>& action) {
        // Written before the action runs, so hooks the action sets off are journalled after this
        // one.
        if (m_Journal) m_Journal->Add(m_Tag, name);
        if (action) action(*this);
    }
    Journal* m_Journal;
    std::string m_Tag;
};

}  // namespace testsupport
