// The target that holds the tests' precompiled <QtTest> (cmake/LinkPanelTest.cmake); the
// tests reuse its header, nothing links this object.
