// Pattern files the page's tests open: a ring (target 5) and a bar (-2.5), as the desktop saves
// them, which the run summary's documentation also uses.
export const ringAndBar = `# deltapad training set: per pattern a line "target <number>" and five rows of
# five pixels 0 or 1, top row first

target 5
01110
10001
10001
10001
01110

target -2.5
00100
00100
00100
00100
00100
`;
