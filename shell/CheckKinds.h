#pragma once
// Tells TMDIChild how each kind's window is checked (see TMDIChild::CheckKinds).
void InstallCheckKinds();
