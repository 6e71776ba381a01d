"""How the tests that drive real processes wait: each polls for the state it needs (a window
mapped, the focus on a box, bytes on disk) and gives up only after a bound. The bound is the
same generous one for the whole suite, multiplied by OV_TEST_TIME_SCALE, which CTest sets from
the cache variable of that name, for machines slower still."""

import os
import time

SCALE = float(os.environ.get("OV_TEST_TIME_SCALE") or 1.0)
# Long enough for a start or a box on a machine whose cores are all taken by other work; only
# a state that never comes waits this long.
BOUND = 60.0


def bound(seconds=BOUND):
    """seconds, scaled for this machine."""
    return seconds * SCALE


def wait_until(condition, what, timeout=BOUND, period=0.05):
    """Polls condition until it gives a true value, and returns that value. Fails after the
    scaled timeout, saying `what` did not come (a callable is asked for its text then)."""
    deadline = time.monotonic() + bound(timeout)
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            text = what() if callable(what) else what
            raise AssertionError(f"{text}: not within {bound(timeout):.0f} s")
        time.sleep(period)
