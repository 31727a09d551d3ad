// The build tools' command lines: --name followed by its files. Each name in single must be
// given exactly one file, which it then stands for; a tool given less stops with a message.
export function parseArguments(tool, argv, single) {
  const options = {};
  let current = null;
  for (const argument of argv) {
    if (argument.startsWith("--")) {
      current = argument.slice(2);
      options[current] = [];
    } else if (current) {
      options[current].push(argument);
    }
  }
  for (const name of single) {
    if (options[name]?.length !== 1) {
      console.error(`${tool}: --${name} needs one file`);
      process.exit(2);
    }
    options[name] = options[name][0];
  }
  return options;
}
