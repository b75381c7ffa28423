// One copy of the program runs on a device at a time: two would hand out
// the same local ids and send the same documents side by side. A second
// start brings the running copy up and ends, as starting a running program
// from the shell does on the device.
#pragma once

// TRUE when this copy now holds the device until it ends (a killed copy's
// hold goes with it). FALSE when another copy holds it: that one was asked
// to come up, and this one must end without touching the device.
bool HoldDeviceForThisCopy();
