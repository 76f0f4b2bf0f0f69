// Keeps each library non-empty while its folder has no sources yet.
namespace tintmaze_platform_stub { int Anchor() { return 0; } }
