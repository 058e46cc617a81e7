#pragma once

namespace Varkon::Pooling {

// Registers the pool manager and the pooled-object marker with their designer fields. Called by
// RegisterFrameworkTypes; calling it again is harmless.
void RegisterPoolingTypes();

}  // namespace Varkon::Pooling
