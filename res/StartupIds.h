// Resource ids of application start-up: language question, start-up failures, print defaults.
// Ids chosen here (not given by the documents' formats): 8000-8099 for own ids; the spec's own ids as given.
#pragma once
