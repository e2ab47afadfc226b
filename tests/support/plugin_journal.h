// A built journal put into the plugin's state, for the tests and benchmarks of the plugin itself
// (the minute step, the status file): the rule tests take the builder's Journal value instead.
#pragma once

#include <cstdint>

#include "journal_builder.h"
#include "plugin_state.h"

namespace hourwatch {

// Puts the builder's journal into a freshly loaded state; returns its now().
inline int32_t install_journal(const JournalBuilder& builder)
{
    reset_state_to_loaded();
    state.journal = builder.journal();
    return builder.now();
}

}  // namespace hourwatch
