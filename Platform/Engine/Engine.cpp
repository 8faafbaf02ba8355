// The headless engine core (objects, components, scenes, time and the frame).
