#pragma once
// Member tables of the Foundation's own described classes. Called once from start-up (and from
// tests); registering again changes nothing.

void RegisterFoundationDescriptors();
