#pragma once

// Everything a component needs from the dataflow runtime.
#include "runtime/Data.h"
#include "runtime/DataObjects.h"
#include "runtime/Dispatch.h"
#include "runtime/FontRec.h"
#include "runtime/InitQueue.h"
#include "runtime/Link.h"
#include "runtime/NumberText.h"
#include "runtime/ObjectList.h"
#include "runtime/RefString.h"
#include "runtime/TextOps.h"
