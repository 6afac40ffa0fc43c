// A core source that reaches up to the run group: the layer check must refuse it.
#include "checker/engine/core/outcome.h"
#include "checker/engine/run/processing_run.h"
