// Keeps the render library non-empty while it has no sources of its own yet.
