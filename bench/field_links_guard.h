// Puts the field's link table back as it was when a benchmark that changes it ends, so later
// benchmarks never run with another benchmark's links.
#pragma once

#include "field/field.h"

struct field_links_guard_t {
    field_links_t kept = field_links;
    ~field_links_guard_t() { field_links = kept; }
};
