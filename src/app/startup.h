// Start-up settings, run before the kit starts.
#pragma once

void startup();
